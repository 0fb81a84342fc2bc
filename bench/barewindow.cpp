// The yardstick of the start-up benchmark: a bare Qt 6 window of the main
// window's client size, one label and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Tyvarel"));
    label.resize(961, 520);
    label.show();
    return app.exec();
}
