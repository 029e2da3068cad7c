pragma Singleton
import QtQuick
import Mirelo.Framework

// Captures the message list for sharing; tells the user when nothing could be captured.
QtObject {
    function capture(item, done) {
        // Let the last frame settle before rendering it.
        Qt.callLater(() => {
                const started = item.grabToImage(result => {
                        if (result && result.image)
                            done(result);
                        else
                            Toasts.show("截图失败, 请尝试使用系统截图分享哦");
                    });
                if (!started)
                    Toasts.show("截图失败, 请尝试使用系统截图分享哦");
            });
    }
}
