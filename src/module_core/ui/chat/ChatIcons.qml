pragma Singleton
import QtQml

// Path data of the chat's icons on a 24 by 24 grid.
QtObject {
    readonly property string copy: "M8 8h11v13H8z M5 16V3h11"
    readonly property string quote: "M4 5h16v11H10l-5 4v-4H4z M8 9h8 M8 12h5"
    readonly property string favorite: "M12 2.5a9.5 9.5 0 1 0 0.01 0z M12 17l-4.2-4.2a2.6 2.6 0 0 1 4.2-3.3a2.6 2.6 0 0 1 4.2 3.3z"
    // A favourite's star is drawn in this colour.
    readonly property string favoriteColor: "#FF6F91"
    readonly property string trash: "M4 6h16 M9 6V3h6v3 M6 6l1 15h10l1-15 M10 10v7 M14 10v7"
    readonly property string folder: "M3 6h6l2 2h10v11H3z"
    readonly property string compass: "M12 2.5a9.5 9.5 0 1 0 0.01 0z M15.5 8.5l-2 5-5 2 2-5z"
    readonly property string send: "M3 11l18-8-8 18-2-8z M11 13l10-10"
    readonly property string stop: "M6 6h12v12H6z"
    readonly property string closeCircle: "M12 2a10 10 0 1 1-0.01 0z M8.5 8.5l7 7 M15.5 8.5l-7 7"
    readonly property string reply: "M10 8V4L3 11l7 7v-4c5 0 8 1 11 5c-1-6-4-10-11-11z"
    readonly property string shareUp: "M12 3v12 M7 8l5-5 5 5 M5 13v8h14v-8"
    readonly property string settings: "M12 8.5a3.5 3.5 0 1 0 0.01 0z M12 2v3 M12 19v3 M2 12h3 M19 12h3 M4.9 4.9l2.1 2.1 M17 17l2.1 2.1 M4.9 19.1L7 17 M17 7l2.1-2.1"
    readonly property string bubble: "M4 4h16v12H9l-5 4z"
    readonly property string search: "M10.5 3a7.5 7.5 0 1 1-0.01 0z M16 16l5 5"
    readonly property string regenerate: "M19.5 10.5A7.8 7.8 0 0 0 5.2 7.6 M4.5 3.5v4.5H9 M4.5 13.5a7.8 7.8 0 0 0 14.3 2.9 M19.5 20.5V16H15"
    readonly property string edit: "M4 20h4L19 9l-4-4L4 16z M13 7l4 4"
    readonly property string previous: "M15 5l-7 7 7 7"
    readonly property string next: "M9 5l7 7-7 7"

    // An image address for a picture named the way records name them: "assets/…" is ours.
    function picture(path) {
        if (!path)
            return "qrc:/assets/images/ph_avatar.png";
        if (path.startsWith("assets/"))
            return "qrc:/" + path;
        return path.startsWith("/") ? "file://" + path : path;
    }
}
