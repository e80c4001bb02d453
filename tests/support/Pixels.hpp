// What the GUI tests look for in screenshots and rendered images: pixels of a colour, counted in
// a part of the image, and where a scene rectangle of a view lies in its window.
#ifndef TESSAL_TESTS_PIXELS_HPP
#define TESSAL_TESTS_PIXELS_HPP

#include <QGraphicsView>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRgb>

namespace tessal {
namespace test {

/// Blue, also where antialiasing blends a line of half-pixel width into the white canvas.
inline bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 60;
}

inline bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

/// The pixels of `image` inside `rect` (image coordinates; what lies outside the image is not
/// counted) that `test` accepts; `test` takes a `QRgb`.
template <typename Test>
int countPixels(const QImage& image, const QRect& rect, Test test)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for(int y = inside.top(); y <= inside.bottom(); ++y)
        for(int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

/// The pixels of the whole `image` that `test` accepts.
template <typename Test>
int countPixels(const QImage& image, Test test)
{
    return countPixels(image, image.rect(), test);
}

/// Where a scene rectangle of `view` lies in the view's window (the coordinates of a screenshot
/// cut to the window).
inline QRect inWindow(const QGraphicsView& view, const QRectF& sceneRect)
{
    const QRect inViewport = view.mapFromScene(sceneRect).boundingRect();
    return QRect(view.viewport()->mapTo(view.window(), inViewport.topLeft()), inViewport.size());
}

} // namespace test
} // namespace tessal

#endif
