/*
 * Registers the fonts under :/assets/fonts with Qt, one group at a time. Each group lives in a
 * function-local static that load() and the family getters share, so whichever runs first does the
 * work. Later calls reuse the result.
 */
#include "app_fonts.h"

#include "framework/logger.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <utility>

namespace {

struct FontGroup {
    QString filePattern; // the group's files under :/assets/fonts
    QString family;      // the family a view asks for
    bool loaded = false;
    QStringList families; // what its files registered
};

FontGroup& titleGroup() {
    static FontGroup group{
        QStringLiteral("zcool-*.ttf"), QStringLiteral("ZCOOL QingKe HuangYou"), false, {}};
    return group;
}

FontGroup& codeGroup() {
    static FontGroup group{
        QStringLiteral("fira-sans-*.ttf"), QStringLiteral("Fira Sans"), false, {}};
    return group;
}

void loadOnce(FontGroup& group) {
    // The flag is set before any file is read, so a font that fails is logged once and not tried
    // again.
    if (std::exchange(group.loaded, true))
        return;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {group.filePattern});
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            L::w(QStringLiteral("字体加载失败: ") + path);
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            // Several files may register the same family, which is then listed once.
            if (!group.families.contains(family))
                group.families.append(family);
        }
    }
}

} // namespace

QStringList AppFonts::load() {
    QStringList families;
    for (FontGroup* group : {&titleGroup(), &codeGroup()}) {
        loadOnce(*group);
        families += group->families;
    }
    return families;
}

// The name is fixed, so it is returned even when no file registered it.
QString AppFonts::titleFamily() {
    loadOnce(titleGroup());
    return titleGroup().family;
}

QString AppFonts::codeFamily() {
    loadOnce(codeGroup());
    return codeGroup().family;
}
