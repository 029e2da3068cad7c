import QtQuick
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 200
    width: 200

    Component {
        id: badgeComponent

        NumberBadge {
            Rectangle {
                height: 40
                objectName: "badgeChild"
                width: 40
            }
        }
    }

    TestCase {
        function test_pill_data() {
            return [{
                    "tag": "zero shows only the child",
                    "text": "0",
                    "pill": false
                }, {
                    "tag": "one shows the pill",
                    "text": "1",
                    "pill": true
                }, {
                    "tag": "99+ shows the pill",
                    "text": "99+",
                    "pill": true
                }];
        }

        function test_pill(data) {
            const badge = createTemporaryObject(badgeComponent, root, {
                    "text": data.text
                });
            verify(findChild(badge, "badgeChild").visible);
            compare(findChild(badge, "badgePill").visible, data.pill);
        }

        function test_pill_sits_past_the_bottom_end_corner() {
            const badge = createTemporaryObject(badgeComponent, root, {
                    "text": "7"
                });
            const pill = findChild(badge, "badgePill");
            compare(pill.x + pill.width / 2, badge.width + 8);
            compare(pill.y + pill.height / 2, badge.height + 4);
        }

        name: "NumberBadge"
        when: windowShown
    }
}
