import QtQuick
import QtTest
import Mirelo.UI

// A background picture fitted to the width goes on to the bottom of a taller area in its own
// last colour, with no band of what lies beneath.
Item {
    id: root

    height: 880
    width: 430

    Component {
        id: tallArea

        Rectangle {
            color: "magenta"
            height: 880
            width: 430

            WidthFittedPicture {
                source: "qrc:/assets/images/bg_share.png"
            }
        }
    }

    TestCase {
        function test_noSeamUnderThePicture() {
            const area = createTemporaryObject(tallArea, root);
            const picture = findChild(area, "fittedPicture");
            tryCompare(picture, "status", Image.Ready);
            verify(picture.height < area.height - 50, "the picture fills the area: nothing to test");
            waitForRendering(area);
            const image = grabImage(area);
            let showing = 0;
            for (let y = Math.ceil(picture.height) + 1; y < area.height; y += 10)
                for (let x = 0; x < area.width; x += 43)
                    if (Qt.colorEqual(image.pixel(x, y), "magenta"))
                        ++showing;
            compare(showing, 0);
        }

        name: "WidthFittedPicture"
        when: windowShown
    }
}
