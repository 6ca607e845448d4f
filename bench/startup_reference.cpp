// The start-up benchmark's reference: a minimal Qt Widgets program whose one
// window holds a label.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("KADRIX"));
    window.resize(320, 200);
    window.show();
    return app.exec();
}
