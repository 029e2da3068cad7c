import QtQuick
import Mirelo.UI

// One writing template of the catalogue; a tap opens its creation form.
CatalogueCard {
    required property var creationTemplate

    description: creationTemplate.description || ""
    fallbackImage: "qrc:/assets/images/ic_launcher.png"
    image: creationTemplate.image || ""
    title: creationTemplate.name || ""
    usedCount: creationTemplate.used_count
}
