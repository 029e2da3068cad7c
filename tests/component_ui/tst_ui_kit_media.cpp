/*
 * Checks the C++ helpers behind the UI kit: shrinking picked pictures, passing the permission
 * step, drawing QR codes and loading fonts. Picture tests write real files to a temporary folder
 * and read back what MediaPicker produced. Permission tests replace the hooks in
 * PermissionGate::platform(), which are shared by the whole process, and cleanup() puts them back.
 */
#include "fonts/app_fonts.h"
#include "framework/toasts.h"
#include "media/image_fit.h"
#include "media/media_picker.h"
#include "media/permission_gate.h"
#include "qr/qr_image.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

class TstUiKitMedia : public QObject {
    Q_OBJECT

private:
    // A picture of the given size written to `dir` as `name`.
    static QString picture(const QTemporaryDir& dir, const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        // The file format follows from the suffix of the name. The file lives only as long as the
        // caller's temporary folder.
        image.save(path);
        return path;
    }

private slots:
    // Runs after every data row. The hooks set by a test capture its local variables by reference,
    // so they must not outlive it.
    void cleanup() { PermissionGate::resetPlatform(); }

    void fitsWithin512_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("expected");
        // The longer side decides the scale: 2000 becomes 512, a factor of 0.256, and 1000 becomes
        // 256 with it.
        QTest::newRow("wide photo") << QSize(2000, 1000) << QSize(512, 256);
        QTest::newRow("tall photo") << QSize(1000, 2000) << QSize(256, 512);
        QTest::newRow("exactly the box") << QSize(512, 512) << QSize(512, 512);
        // Pictures that already fit are not enlarged to fill the box.
        QTest::newRow("small stays small") << QSize(300, 200) << QSize(300, 200);
    }

    void fitsWithin512() {
        QFETCH(QSize, source);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        const auto media = MediaPicker::fitted(picture(dir, QStringLiteral("in.png"), source));
        QVERIFY(media);
        // The size is read from the file that was handed back, so it is the stored picture that is
        // checked.
        QCOMPARE(QImageReader(media->file.absoluteFilePath()).size(), expected);
    }

    void unreadablePickGivesNothing() {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closing writes the buffered bytes to disk before fitted() opens the same path.
        broken.close();
        QVERIFY(!MediaPicker::fitted(broken.fileName()));
        QVERIFY(!MediaPicker::fitted(QString()));
    }

    void severalPicksKeepTheFirstFourInOrder() {
        QTemporaryDir dir;
        QStringList paths;
        // The widths run from 100 to 105, so each picture can be told by its width. All are below
        // 512 and keep their size, and the four results must be 100, 101, 102 and 103.
        for (int i = 0; i < 6; ++i)
            paths << picture(dir, QStringLiteral("p%1.png").arg(i), QSize(100 + i, 50));
        const QList<MediaData> picked = MediaPicker::fittedMany(paths);
        QCOMPARE(picked.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(QImageReader(picked[i].file.absoluteFilePath()).size().width(), 100 + i);
    }

    void permissionStep_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("opensSettings");
        QTest::addColumn<QString>("toast");
        const int gallery = int(PermissionGate::Kind::Gallery);
        const int camera = int(PermissionGate::Kind::Camera);
        QTest::newRow("gallery granted")
            << gallery << int(PermissionStatus::Granted) << true << false << QString();
        QTest::newRow("gallery limited")
            << gallery << int(PermissionStatus::Limited) << true << false << QString();
        QTest::newRow("gallery denied") << gallery << int(PermissionStatus::Denied) << false
                                        << false << QStringLiteral("Mirelo需要您的相册权限");
        QTest::newRow("camera permanently denied")
            << camera << int(PermissionStatus::PermanentlyDenied) << false << true
            << QStringLiteral("Mirelo需要您的相机权限");
        // Restricted passes without a toast, unlike the two denied states. Only the permanent
        // denial also opens the settings.
        QTest::newRow("camera restricted")
            << camera << int(PermissionStatus::Restricted) << true << false << QString();
    }

    void permissionStep() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(bool, passes);
        QFETCH(bool, opensSettings);
        QFETCH(QString, toast);
        bool settingsOpened = false;
        // Assigning the whole struct replaces all hooks at once, and the member not named here
        // takes its default. The request hook answers with the status of the data row, so no
        // system dialog is needed.
        PermissionGate::platform() = {
            .request = [status](PermissionGate::Kind) { return PermissionStatus(status); },
            .openAppSettings = [&settingsOpened] { settingsOpened = true; },
        };
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        QCOMPARE(PermissionGate::pass(PermissionGate::Kind(kind)), passes);
        QCOMPARE(settingsOpened, opensSettings);
        // The toast object is shared by all rows and may still hold an earlier text, so silence is
        // judged by the signal count and not by the text.
        if (toast.isEmpty()) {
            QCOMPARE(toasts.count(), 0);
        } else {
            QCOMPARE(Toasts::instance()->text(), toast);
        }
    }

    // The request hook would answer Denied, so the pass can only come from the flag. The "asked"
    // variable shows that the hook was not even called.
    void androidGalleryAsksNothing() {
        bool asked = false;
        PermissionGate::platform() = {
            .request =
                [&asked](PermissionGate::Kind) {
                    asked = true;
                    return PermissionStatus::Denied;
                },
            .openAppSettings = [] {},
            .galleryNeedsNoPermission = true,
        };
        QVERIFY(PermissionGate::pass(PermissionGate::Kind::Gallery));
        QVERIFY(!asked);
    }

    void qrCodeKeepsAQuietZoneOfATenth_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("200") << 200;
        QTest::newRow("333") << 333;
    }

    void qrCodeKeepsAQuietZoneOfATenth() {
        QFETCH(int, size);
        const QImage code = renderQrCode(QStringLiteral("https://example.org/invite?c=ABC123"),
                                         size, QColor(Qt::blue));
        QCOMPARE(code.size(), QSize(size, size));
        // Integer division: 200 gives a margin of 20 and 333 gives 33.
        const int quiet = size / 10;
        QRect inked;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Every pixel that is not pure white counts as ink, blended edge pixels included.
                // The union starts from a null rectangle and grows into the bounding box of the
                // code.
                if (code.pixelColor(x, y) != QColor(Qt::white))
                    inked |= QRect(x, y, 1, 1);
            }
        }
        // The finder patterns reach the corners of the area inside the quiet zone.
        QCOMPARE(inked.left(), quiet);
        QCOMPARE(inked.top(), quiet);
        // QRect::right() is the last column inside, hence the minus one: for size 200 the ink
        // should end at 179. One pixel of slack allows for modules that do not divide the area
        // evenly.
        QVERIFY(qAbs(inked.right() - (size - quiet - 1)) <= 1);
        QVERIFY(qAbs(inked.bottom() - (size - quiet - 1)) <= 1);
        // This point lies one pixel inside the corner of a finder pattern, where the colour must
        // be the requested one, unblended.
        QCOMPARE(code.pixelColor(quiet + 1, quiet + 1), QColor(Qt::blue));
    }

    void shippedFontsLoad() {
        const QStringList families = AppFonts::load();
        QVERIFY2(families.contains(QStringLiteral("ZCOOL QingKe HuangYou")),
                 qPrintable(families.join(", ")));
        QVERIFY(families.contains(QStringLiteral("Fira Sans")));
    }
};

QTEST_MAIN(TstUiKitMedia)

#include "tst_ui_kit_media.moc"
