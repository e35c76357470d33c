#include "app/shell/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kuldar::runApplication(app);
}
