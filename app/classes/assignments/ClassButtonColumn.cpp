/*
 * Shared set-up, colouring and sizing for cards that show a column of class buttons. It holds no
 * state: each call works on the views passed in, and colours are read at the time of the call, so
 * paintCard has to be called again after a style change.
 */
#include "app/classes/assignments/ClassButtonColumn.h"

#include "app/classes/assignments/AssignToClassCell.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kuldar {

void ClassButtonColumn::setUp(CollectionView& column, CollectionViewDataSource* dataSource, CollectionViewDelegate* delegate) {
    column.registerClass<AssignToClassCell>(AssignToClassCell::reuseIdentifier);
    column.setDataSource(dataSource);
    column.setDelegate(delegate);
}

void ClassButtonColumn::paint(CollectionView& column, const QColor& colour) {
    QPalette colours = column.viewport()->palette();
    colours.setColor(QPalette::Window, colour);
    column.viewport()->setPalette(colours);
    // The viewport and the content widget each get the palette, so both show the same colour.
    column.widget()->setPalette(colours);
}

void ClassButtonColumn::paintCard(QWidget* card, CollectionView& column, QLabel* title) {
    ViewQuadrilateral::setBackgroundColor(card, TeacherClassesLook::card());
    paint(column, TeacherClassesLook::card());
    // The title is optional; a null one ends the work here.
    if (!title) return;
    QPalette colours = title->palette();
    colours.setColor(QPalette::WindowText, TeacherClassesLook::text());
    title->setPalette(colours);
}

// A column 400 wide gives items of 370, and sectionInset supplies the missing 15 on either side.
QSizeF ClassButtonColumn::itemSize(const CollectionView& column, double height) { return QSizeF(column.width() - sideInset, height); }

QSize ClassButtonColumn::cardSize(const QSizeF& presenterSize, int classCount, double perClass, double rest) {
    // With 60 per class and 100 besides, 5 classes want 400. In a presenter 1000 by 800 the height
    // limit is 480, so the card is 400 by 400; 10 classes would want 700 and get 480.
    const double wanted = perClass * std::max(0, classCount) + rest;
    return QSize(int(std::floor(std::min(0.9 * presenterSize.width(), largestCardWidth))),
                 int(std::floor(std::min(0.6 * presenterSize.height(), wanted))));
}

}  // namespace kuldar
