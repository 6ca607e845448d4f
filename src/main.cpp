#include "platform/desktop/termination.h"
#include "platform/desktop/widget_services.h"
#include "screens/font_substitutes.h"
#include "screens/progress_label.h"
#include "screens/wizard_flow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The desktop matches the windows to the program's menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KADRIX_APP_ID));
    InstallFontSubstitutes();
    // The program speaks Russian, so the toolkit's own texts should too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);
    InstallWidgetServices();
    InstallRepaintingPause();
    InstallProgressLabel();
    OnTerminationRequest(EndAtSystemRequest);
    ShowSelectionScreen();
    return app.exec();
}
