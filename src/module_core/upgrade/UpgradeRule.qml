import QtQuick
import Mirelo.Core

// Whether a record is offered. A file of its own: the singleton that opens the offer can't
// import this module (a second singleton doing so makes a cycle with the first).
QtObject {
    function offers(upgrade) {
        return RemoteConfigBLoC.offersUpgrade(upgrade);
    }
}
