import QtQuick
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 600
    width: 400

    Component {
        id: springComponent

        SpringCard {
            Rectangle {
                height: 80
                width: 200

                MouseArea {
                    // the child keeps its own taps
                    anchors.fill: parent
                }
            }
        }
    }

    TestCase {
        function test_elements_build_data() {
            const all = ["EmptyDetail", "GridPlaceholder", "VectorAnimation", "TertiarySwitcher", "Glass", "PreferredAppBar", "StadiumButton", "ConfirmButton", "CancelButton", "DeleteButton", "Back"];
            return all.map(name => ({
                            "tag": name,
                            "qml": "import QtQuick; import Mirelo.UI; " + name + " { width: 200; height: 200 }"
                        }));
        }

        // Every element builds from its module with no missing type or property.
        function test_elements_build(data) {
            const item = Qt.createQmlObject(data.qml, root);
            verify(item !== null);
            item.destroy();
        }

        function test_qr_code_shows_its_picture_data() {
            return [{
                    "tag": "ordinary display",
                    "ratio": 1,
                    "pixels": 200
                }, {
                    "tag": "double density",
                    "ratio": 2,
                    "pixels": 400
                }, {
                    "tag": "fractional ratio",
                    "ratio": 1.25,
                    "pixels": 250
                }];
        }

        // The picture has the display's pixels for the square, which stays `size` wide.
        function test_qr_code_shows_its_picture(data) {
            const code = Qt.createQmlObject('import Mirelo.UI; QrCode { text: "mirelo"; size: 200; pixelRatio: ' + data.ratio + ' }', root);
            tryCompare(code, "status", Image.Ready);
            compare(code.sourceSize.width, data.pixels);
            compare(code.width, 200);
            code.destroy();
        }

        // Where the web engine would end the process (run as the administrator), the page is
        // never started and its browser link shows instead.
        function test_web_view_without_engine_offers_the_browser() {
            if (WebEngine.usable)
                skip("the web engine may start here; it cannot render offscreen");
            const view = Qt.createQmlObject('import Mirelo.UI; WebView { width: 300; height: 200; url: "https://example.org" }', root);
            verify(findChild(view, "webFallback").visible);
            verify(!view.loading);
            view.destroy();
        }

        function test_avatar_falls_back_to_the_placeholder() {
            const avatar = Qt.createQmlObject('import Mirelo.UI; UserAvatar { size: 48 }', root);
            compare(avatar.shownSource.toString(), "qrc:/assets/images/ph_avatar.png");
            tryCompare(findChild(avatar, "avatarImage"), "status", Image.Ready);
            avatar.destroy();
        }

        // A picture that can't be loaded shows the program's icon, not nothing; a new one that
        // loads is shown again.
        function test_failed_picture_shows_the_icon_data() {
            return [{
                    "tag": "avatar",
                    "element": 'import Mirelo.UI; UserAvatar { size: 48; avatar: "/no/such/picture.png" }',
                    "picture": "avatarImage"
                }, {
                    "tag": "round picture",
                    "element": 'import Mirelo.UI; RoundImage { objectName: "round"; width: 36; height: 36; wanted: "file:///no/such/picture.png" }',
                    "picture": "round"
                }];
        }

        function test_failed_picture_shows_the_icon(data) {
            const element = Qt.createQmlObject(data.element, root);
            const picture = element.objectName === data.picture ? element : findChild(element, data.picture);
            tryCompare(picture, "status", Image.Ready);
            compare(picture.source.toString(), "qrc:/assets/images/ic_launcher.png");
            picture.wanted = "qrc:/assets/images/ph_avatar.png";
            tryCompare(picture, "status", Image.Ready);
            compare(picture.source.toString(), "qrc:/assets/images/ph_avatar.png");
            element.destroy();
        }

        function test_spring_card_stays_shrunk_while_held() {
            const card = createTemporaryObject(springComponent, root);
            mousePress(card, 20, 20);
            verify(card.shrunk);
            wait(600);
            verify(card.shrunk);
            mouseRelease(card, 20, 20);
            verify(card.shrunk); // a completed tap keeps it small a little longer
            tryVerify(() => !card.shrunk, 1000);
        }

        function test_spring_card_grows_back_when_dragged_away() {
            const card = createTemporaryObject(springComponent, root);
            mousePress(card, 20, 20);
            mouseMove(card, 190, 20);
            mouseRelease(card, 190, 20);
            verify(!card.shrunk);
        }

        name: "DisplayElements"
        when: windowShown
    }
}
