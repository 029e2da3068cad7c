pragma Singleton
import QtQuick
import Mirelo.Core

// How the index leaves itself: chats open on the global navigator, links go to the link opener.
QtObject {
    // Opens the chat page; every argument may be left out (a new chat without a question).
    function launchChat(message, session, speechImmediately) {
        const args = {
            "speechImmediately": speechImmediately === true
        };
        if (message !== undefined && message !== null)
            args.message = message;
        if (session)
            args.session = session;
        return Navigator.push("/core/chat", args);
    }

    // Web pages open outside the program, links of the program's own scheme open their route.
    function openLink(url) {
        if (!url) {
            console.warn("Banner 链接为空, 忽略点击");
            return false;
        }
        return LinkOpener.open(url);
    }
}
