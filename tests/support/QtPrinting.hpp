// How GoogleTest prints Qt values in failure messages: as text instead of raw bytes.
#ifndef TESSAL_TESTS_QT_PRINTING_HPP
#define TESSAL_TESTS_QT_PRINTING_HPP

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// global namespace, where the Qt types live.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The texts a and b give { "a" "b" }, and an empty list gives { }.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << "{ ";
    for(const QString& text : texts)
        *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

inline void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

// Position, then size: a 3 by 4 rectangle at 1, 2 prints as (1, 2 3x4).
inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}

#endif
