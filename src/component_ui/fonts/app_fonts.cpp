/*
 * Registers the bundled font files with Qt and gathers the family names they bring.
 */
#include "app_fonts.h"

#include "framework/logger.h"

#include <QDirIterator>
#include <QFontDatabase>

QStringList AppFonts::load() {
    QStringList families;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        // A negative id means Qt could not load the file; it is logged and left out, and the other
        // fonts still load.
        if (id < 0) {
            L::w(QStringLiteral("字体加载失败: ") + path);
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            // Several files may carry one family, such as its regular and bold cuts, so each name
            // is listed once.
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}
