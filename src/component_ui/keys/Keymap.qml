pragma Singleton
import QtQuick

// Every keyboard shortcut of the desktop, in the order the shortcuts sheet lists them. The frame
// turns each entry into a Shortcut and reports its keys as the platform writes them; screens
// listen to `activated` for the names they serve, and tooltips read `tip`. Qt's standard keys
// come first where one exists; the second keys are what people type on every platform.
QtObject {
    id: root

    readonly property var entries: [{
            "name": "newChat",
            "text": "新建会话",
            "sequences": [StandardKey.New]
        }, {
            "name": "searchAll",
            "text": "搜索全部对话",
            "sequences": ["Ctrl+K", StandardKey.Find]
        }, {
            "name": "focusComposer",
            "text": "输入问题",
            "sequences": ["Ctrl+L"]
        }, {
            "name": "stopAnswer",
            "text": "停止回答",
            "sequences": ["Esc"]
        }, {
            "name": "cancelEdit",
            "text": "取消编辑问题",
            "sequences": ["Esc"]
        }, {
            "name": "pageUp",
            "text": "向上翻看对话",
            "sequences": ["PgUp"]
        }, {
            "name": "pageDown",
            "text": "向下翻看对话",
            "sequences": ["PgDown"]
        }, {
            "name": "previousChat",
            "text": "上一个会话",
            "sequences": ["Ctrl+PgUp", StandardKey.PreviousChild]
        }, {
            "name": "nextChat",
            "text": "下一个会话",
            "sequences": ["Ctrl+PgDown", StandardKey.NextChild]
        }, {
            "name": "copyCode",
            "text": "复制最后一段代码",
            "sequences": ["Ctrl+Shift+C"]
        }, {
            "name": "settings",
            "text": "设置中心",
            "sequences": ["Ctrl+,", StandardKey.Preferences]
        }, {
            "name": "closeDialog",
            "text": "关闭对话框",
            "sequences": ["Esc"],
            "handledByDialogs": true
        }, {
            "name": "textLarger",
            "text": "放大文字",
            "sequences": ["Ctrl+=", StandardKey.ZoomIn]
        }, {
            "name": "textSmaller",
            "text": "缩小文字",
            "sequences": ["Ctrl+-"]
        }, {
            "name": "textReset",
            "text": "文字恢复默认大小",
            "sequences": ["Ctrl+0"]
        }, {
            "name": "shortcuts",
            "text": "快捷键一览",
            "sequences": ["Ctrl+/", StandardKey.HelpContents]
        }]
    // The keys of each entry as the platform writes them ("Ctrl+N"), by name; filled by the frame.
    property var keyTexts: ({})
    // Whether an answer is coming in the chat shown, so Esc stops it; else whether a question
    // is being edited there, so Esc leaves it as it was.
    property bool answering: false
    property bool editing: false

    signal activated(string name)

    function activate(name) {
        activated(name);
    }

    function setKeyText(name, text) {
        const texts = Object.assign({}, keyTexts);
        texts[name] = text;
        keyTexts = texts;
    }

    function keyText(name) {
        return keyTexts[name] || "";
    }

    // A control's tooltip: its text, then its shortcut when the frame has one for it.
    function tip(text, name) {
        const keys = keyText(name);
        return keys === "" ? text : text + " (" + keys + ")";
    }
}
