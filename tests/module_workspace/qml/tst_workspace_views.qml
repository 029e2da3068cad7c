import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Lifestyle
import Mirelo.Workspace

Item {
    id: window

    height: 800
    width: 400

    Component {
        id: lifestyleItem

        LifestyleItem {
            height: 220
            width: 180
        }
    }
    Component {
        id: templateItem

        TemplateItem {
            height: 220
            width: 180
        }
    }
    Component {
        id: formScreen

        CreationFormScreen {
            height: 800
            width: 400
        }
    }
    Component {
        id: workOutput

        WorkOutput {
            width: 360
        }
    }
    Component {
        id: errorOccurred

        Item {
            height: 200
            width: 300

            ErrorOccurred {
                message: "获取数据失败"
            }
        }
    }
    Component {
        id: myCreation

        MyCreationScreen {
            height: 800
            width: 400
        }
    }
    Component {
        id: creationDetail

        CreationDetailScreen {
            height: 800
            width: 400
        }
    }

    TestCase {
        function findNamed(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name);
                if (found)
                    return found;
            }
            if (item.contentItem && item.contentItem !== item)
                return findNamed(item.contentItem, name);
            return null;
        }

        function allNamed(item, name, found) {
            if (!item)
                return found;
            if (item.objectName === name)
                found.push(item);
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                allNamed(children[i], name, found);
            if (item.contentItem && item.contentItem !== item)
                allNamed(item.contentItem, name, found);
            return found;
        }

        // A template of one limited text field and one choice field that is required.
        function sampleTemplate() {
            return {
                "id": 9,
                "name": "营销文案",
                "fields": [{
                        "id": "product",
                        "name": "产品名称",
                        "type": "input",
                        "min_length": "2",
                        "max_length": "5",
                        "required": true
                    }, {
                        "id": "platform",
                        "name": "平台",
                        "type": "select",
                        "options": "微博,小红书",
                        "required": true
                    }]
            };
        }

        function test_card_data() {
            return [{
                    "tag": "assistant without count",
                    "card": lifestyleItem,
                    "property": "assistant",
                    "record": {
                        "id": 7,
                        "title": "美食顾问"
                    },
                    "users": "0人在使用",
                    "picture": "ph_avatar.png"
                }, {
                    "tag": "assistant with count",
                    "card": lifestyleItem,
                    "property": "assistant",
                    "record": {
                        "id": 8,
                        "title": "翻译官",
                        "used_count": 12
                    },
                    "users": "12人在使用",
                    "picture": "ph_avatar.png"
                }, {
                    "tag": "template without picture or count",
                    "card": templateItem,
                    "property": "creationTemplate",
                    "record": {
                        "id": 5,
                        "name": "自由写作",
                        "image": ""
                    },
                    "users": "0人在使用",
                    "picture": "ic_launcher.png"
                }];
        }
        function test_card(data) {
            const properties = {};
            properties[data.property] = data.record;
            const card = createTemporaryObject(data.card, window, properties);
            compare(findNamed(card, "usedCountText").text, data.users);
            verify(findNamed(card, "cardImage").source.toString().endsWith(data.picture));
        }

        // A multi-line field grows to 10 lines and then scrolls, keeping the newest line in
        // view; the field's name is shown as written, not read as markup.
        function test_multi_line_field_grows_to_ten_lines_then_scrolls() {
            const screen = createTemporaryObject(formScreen, window, {
                    "creationTemplate": {
                        "id": 10,
                        "name": "长文",
                        "fields": [{
                                "id": "body",
                                "name": "<b>正文</b>",
                                "type": "textarea"
                            }]
                    }
                });
            // The tags take room of their own when shown as written.
            const name = findNamed(screen, "fieldName");
            const plain = createTemporaryQmlObject('import QtQuick; Text { text: "正文" }', window);
            plain.font = name.font;
            verify(name.contentWidth > plain.contentWidth * 2, "the name was read as markup");
            const field = findNamed(screen, "fieldInput");
            const lines = [];
            for (let i = 1; i <= 3; ++i)
                lines.push("第" + i + "行");
            field.text = lines.join("\n");
            const three = field.height;
            for (let i = 4; i <= 10; ++i)
                lines.push("第" + i + "行");
            field.text = lines.join("\n");
            tryVerify(() => field.height > three * 2);
            const ten = field.height;
            for (let i = 11; i <= 14; ++i)
                lines.push("第" + i + "行");
            field.text = lines.join("\n");
            (field.area || field).cursorPosition = field.text.length;
            wait(50);
            compare(field.height, ten, "the field grew past 10 lines");
            tryVerify(() => field.contentItem.contentY > 0, 2000, "the newest lines are out of reach");
        }

        // The first failing check shows its text; choices are not checked, required or not.
        function test_submit_shows_the_length_check() {
            const screen = createTemporaryObject(formScreen, window, {
                    "creationTemplate": sampleTemplate()
                });
            compare(screen.bloc.title, "营销文案");
            compare(screen.bloc.fieldCount, 2);
            compare(findNamed(screen, "dropDownText").text, "请输入平台");
            const input = findNamed(screen, "fieldInput");
            input.text = "一";
            mouseClick(findNamed(screen, "startButton"));
            tryCompare(findNamed(screen, "fieldError"), "text", "请输入长度2-5的内容");
            compare(screen.bloc.outputText, "");
            input.text = "一二三四五六七";
            compare(input.text, "一二三四五", "input past the maximum is cut off");
        }

        // A choice from a drop-down shows in the field and closes its menu.
        function test_drop_down_closes_after_a_choice() {
            const screen = createTemporaryObject(formScreen, window, {
                    "creationTemplate": sampleTemplate()
                });
            mouseClick(findNamed(screen, "dropDown"));
            // Each option once, though the menu's list reaches it on more than one path.
            const options = () => [...new Set(allNamed(screen.Overlay.overlay, "dropDownOption", []))].filter(option => option.visible);
            tryVerify(() => options().length === 2);
            mouseClick(options()[1]);
            tryCompare(findNamed(screen, "dropDownText"), "text", "小红书");
            tryVerify(() => options().length === 0, 1000, "the menu stays open");
        }

        function test_copy_button_data() {
            return [{
                    "tag": "8 characters",
                    "text": "12345678",
                    "opacity": 0
                }, {
                    "tag": "9 characters",
                    "text": "12345678▌",
                    "opacity": 1
                }];
        }
        function test_copy_button(data) {
            const output = createTemporaryObject(workOutput, window, {
                    "text": data.text
                });
            tryCompare(findNamed(output, "copyButton"), "opacity", data.opacity);
        }

        function test_error_message_readable_on_dark_theme() {
            Theme.dark = true;
            const holder = createTemporaryObject(errorOccurred, window);
            const color = findNamed(holder, "errorText").color;
            verify(color.hslLightness > 0.7, "lightness " + color.hslLightness);
        }

        function test_my_creations_end_empty() {
            const screen = createTemporaryObject(myCreation, window);
            compare(screen.header.title, "我的创作");
            tryVerify(() => findNamed(screen, "noDataText") !== null);
        }

        function test_creation_detail_sample() {
            const screen = createTemporaryObject(creationDetail, window);
            compare(screen.header.title, "创作详情");
            compare(findNamed(screen, "sampleText").text, "我的父亲是一个沉默寡言的人".repeat(8));
        }

        name: "WorkspaceViews"
        when: windowShown
    }
}
