import QtQuick
import Mirelo.UI

// One assistant of the catalogue; a tap opens its chat.
CatalogueCard {
    required property var assistant

    description: assistant.description || ""
    fallbackImage: "qrc:/assets/images/ph_avatar.png"
    image: assistant.image || ""
    title: assistant.title || ""
    usedCount: assistant.used_count
}
