import QtQuick
import QtWebView as Web

// The web engine part of WebView, loaded on its own so the view survives its absence.
Web.WebView {
    signal finished

    function showHtml(text) {
        loadHtml(text, "about:blank");
    }

    onLoadingChanged: request => {
        if (request.status !== Web.WebView.LoadStartedStatus)
            finished();
    }
}
