import QtQuick
import Mirelo.NotInstalled

// Stands for a file dialog whose module is missing: it never loads.
Item {
}
