#include <tessal/gui/dialogs/GridLayout.hpp>

#include <tessal/gui/GraphLayoutManager.hpp>

#include <QCoreApplication>
#include <QString>

namespace {

/// The form's texts are translated in the context "Dialog" (uic is told to call this).
QString translateInDialog(const char* text, const char* disambiguation)
{
    return QCoreApplication::translate("Dialog", text, disambiguation);
}

} // namespace

#include "ui_grid_layout.h"

namespace tessal {
namespace gui {
namespace dialogs {

GridLayout::GridLayout(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
    , mpUi(new Ui_GridLayoutDialog())
{
    mpUi->setupUi(this);
    show();

    connect(mpUi->columnScalingSpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateColumnScaling(double)));
    connect(mpUi->rowScalingSpinBox, SIGNAL(valueChanged(double)), this, SLOT(updateRowScaling(double)));
    connect(mpUi->columnOffsetSpinBox, SIGNAL(valueChanged(int)), this, SLOT(updateColumnOffset(int)));
    connect(mpUi->rowOffsetSpinBox, SIGNAL(valueChanged(int)), this, SLOT(updateRowOffset(int)));

    if(const layouts::GridLayout::Ptr layout = getGridLayout())
    {
        mpUi->columnScalingSpinBox->setValue(layout->getColumnScaling());
        mpUi->rowScalingSpinBox->setValue(layout->getRowScaling());
        mpUi->columnOffsetSpinBox->setValue(static_cast<int>(layout->getColumnOffset()));
        mpUi->rowOffsetSpinBox->setValue(static_cast<int>(layout->getRowOffset()));
        // A box whose value did not change sends no valueChanged: the layout takes each box's value
        // explicitly, so that the two never disagree.
        updateColumnScaling(mpUi->columnScalingSpinBox->value());
        updateRowScaling(mpUi->rowScalingSpinBox->value());
        updateColumnOffset(mpUi->columnOffsetSpinBox->value());
        updateRowOffset(mpUi->rowOffsetSpinBox->value());
    }
}

GridLayout::~GridLayout()
{
    delete mpUi;
}

int GridLayout::execute()
{
    GridLayout dialog(nullptr);
    // The constructor has shown it already; exec() makes a dialog modal only when it shows it.
    dialog.hide();
    return dialog.exec();
}

void GridLayout::updateColumnScaling(double value)
{
    if(const layouts::GridLayout::Ptr layout = getGridLayout())
        layout->setColumnScaling(value);
}

void GridLayout::updateRowScaling(double value)
{
    if(const layouts::GridLayout::Ptr layout = getGridLayout())
        layout->setRowScaling(value);
}

void GridLayout::updateColumnOffset(int value)
{
    if(const layouts::GridLayout::Ptr layout = getGridLayout())
        layout->setColumnOffset(static_cast<double>(value));
}

void GridLayout::updateRowOffset(int value)
{
    if(const layouts::GridLayout::Ptr layout = getGridLayout())
        layout->setRowOffset(static_cast<double>(value));
}

layouts::GridLayout::Ptr GridLayout::getGridLayout() const
{
    return std::dynamic_pointer_cast<layouts::GridLayout>(
        GraphLayoutManager::getInstance()->getGraphLayout("grid-layout-default"));
}

} // namespace dialogs
} // namespace gui
} // namespace tessal
