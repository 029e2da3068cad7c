// Uploaded pictures are kept and served back over HTTP; the avatar lands in the profile.
#include "server_harness.h"

#include <QTest>

using devserver::Json;

// The tests follow the addresses found in the server's answers instead of building them, so an
// address that looks right but leads nowhere fails.
class DevServerUploadsTest : public QObject {
    Q_OBJECT

private slots:
    // The JPEG row is 4 + 3000 + 3 = 3007 bytes, mostly zero bytes. Code that treated the content
    // as a C string would cut it short, and the closing "end" shows that the tail arrived.
    void uploadedPictureIsServedBack_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("contentType");
        const QByteArray png = QByteArray::fromStdString(pngBytes());
        // Only the first bytes tell the format; the rest travels untouched.
        const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(3000, '\0') + "end";
        QTest::newRow("feedback picture, PNG") << "/public/upload-image" << png << "image/png";
        QTest::newRow("feedback picture, JPEG") << "/public/upload-image" << jpeg << "image/jpeg";
        QTest::newRow("avatar, PNG") << "/user/upload-avatar" << png << "image/png";
    }

    void uploadedPictureIsServedBack() {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, contentType);
        ServerHarness harness;
        // The upload is made as a logged-in user, and the same token later reads the profile that
        // should show the avatar.
        const std::string token = harness.login("13800138000").token;
        const auto reply =
            harness.upload(ServerHarness::api(endpoint.toStdString()), bytes.toStdString(), token);
        QCOMPARE(reply.errorCode(), 0);
        const std::string url = reply.json["data"]["url"];
        // Absolute, on the address the client used.
        const std::string origin = "http://127.0.0.1:" + std::to_string(harness.port());
        // If the address is shorter than the origin, substr() returns what there is and the
        // comparison fails cleanly.
        QCOMPARE(url.substr(0, origin.size()), origin);

        // The harness takes a path, so the origin is cut off again. No token is sent: the picture
        // must load without a login.
        const auto served = harness.get(url.substr(origin.size()));
        QCOMPARE(served.status, 200);
        // Compared byte for byte, so a picture that was re-encoded or shortened would fail.
        QCOMPARE(QByteArray::fromStdString(served.raw), bytes);
        QCOMPARE(QString::fromStdString(served.contentType), contentType);

        if (endpoint == "/user/upload-avatar") {
            QVERIFY(reply.json["message"].is_string());
            // The profile must hold the very address that the upload returned.
            const auto profile = harness.get(ServerHarness::api("/user/profile"), {}, token);
            COMPARE_JSON(profile.json["data"]["avatar"], Json(url));
        }
    }

    void unknownUploadIsNotFound() {
        ServerHarness harness;
        // A well-formed name that was never uploaded.
        QCOMPARE(harness.get("/uploads/0123456789abcdef0123456789abcdef.png").status, 404);
        // The encoded slash would turn the name into a path one folder up; such a name is answered
        // as not found as well.
        QCOMPARE(harness.get("/uploads/..%2Fstate.json").status, 404);
    }

    void staticPagesAndPictures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("contentType");
        // The path doubles as the row name, so a failure shows which page it was.
        for (const char* page : {"/static/terms.html", "/static/privacy.html",
                                 "/static/invite.html", "/terms/service", "/terms/privacy"})
            QTest::newRow(page) << page << "text/html; charset=utf-8";
        QTest::newRow("banner") << "/static/banner.png"
                                << "image/png";
    }

    void staticPagesAndPictures() {
        QFETCH(QString, path);
        QFETCH(QString, contentType);
        ServerHarness harness;
        const auto reply = harness.get(path.toStdString());
        QCOMPARE(reply.status, 200);
        QCOMPARE(QString::fromStdString(reply.contentType), contentType);
        QVERIFY(!reply.raw.empty());
    }

    // Gathers the assistants' avatars and the banner pictures, then loads them one by one from the
    // same server.
    void catalogueImagesPointAtServedPictures() {
        ServerHarness harness;
        const std::string origin = "http://127.0.0.1:" + std::to_string(harness.port());
        std::vector<std::string> addresses;
        const auto assistants = harness.get(ServerHarness::api("/chat/prompts"));
        // An avatar that is null would throw here, so the assistants must have one each.
        for (const Json& assistant : assistants.json["data"])
            addresses.push_back(assistant["avatar"]);
        const auto banner = harness.get(ServerHarness::api("/public/banner"), {{"code", "home"}});
        for (const Json& item : banner.json["data"]["items"])
            addresses.push_back(item["image"]);
        // Demands at least four addresses, so the loop below can't pass by having nothing to
        // check.
        QVERIFY(addresses.size() > 3);
        for (const std::string& address : addresses) {
            QCOMPARE(address.substr(0, origin.size()), origin);
            const auto picture = harness.get(address.substr(origin.size()));
            QCOMPARE(picture.status, 200);
            // The first four bytes of the PNG signature show that a picture came back, not an
            // error page.
            QCOMPARE(picture.raw.substr(0, 4), std::string("\x89PNG"));
        }
    }
};

QTEST_GUILESS_MAIN(DevServerUploadsTest)
#include "tst_devserver_uploads.moc"
