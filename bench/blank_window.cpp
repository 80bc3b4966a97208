// SPDX-License-Identifier: MIT
// The least a Qt Widgets program can show: one plain window of the quiz window's client
// size. The benchmark reports the quiz against it.
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("blank baseline"));
    window.setFixedSize(679, 505);
    window.show();
    return QApplication::exec();
}
