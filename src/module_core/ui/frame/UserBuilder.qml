import QtQuick
import Mirelo.Core

// Follows the logged-in user's profile: `builder` while there is one (its item gets `profile`),
// `fallback` (or nothing) while there is none or its fetch failed.
Loader {
    id: root

    property Component builder
    property Component fallback: null
    readonly property var profile: UserBLoC.user.hasError ? null : UserBLoC.user.value

    sourceComponent: profile ? builder : fallback

    onLoaded: if (item && profile && item.hasOwnProperty("profile"))
        item.profile = Qt.binding(() => root.profile)
}
