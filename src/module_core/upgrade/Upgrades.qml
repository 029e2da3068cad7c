pragma Singleton
import QtQuick
import Mirelo.UI

// Offers a newer version of the program.
QtObject {
    property Component dialog: null
    property QtObject rule: null
    // The version offered in this run. The phone home is made anew whenever the window turns
    // narrow or the phone turns, and offering the same version each time would nag.
    property string offeredVersion: ""

    // Shows the upgrade dialog for `upgrade` (the record's JSON form) over the window of
    // `context`, unless the record has no link or its version was ignored. Resolves when the
    // dialog closes (at once when it does not open).
    function showUpgradeDialog(context, upgrade) {
        // Loaded on first use, like the other dialogs of this module.
        if (!rule)
            rule = Qt.createComponent("UpgradeRule.qml").createObject(this);
        if (!rule.offers(upgrade))
            return Promise.resolve(undefined);
        if (!dialog)
            dialog = Qt.createComponent("UpgradeDialog.qml");
        return Dialogs.open(dialog, context, {
                "upgrade": upgrade
            });
    }
}
