# `cpack -G DEB` (scripts/package.sh): one Debian package with the program, mirelo-cli,
# mirelo-box and mirelo-devserver. The shared libraries the binaries link come from
# dpkg-shlibdeps; what they load at run time (QML modules, plugins, fonts) is listed here.
set(MIRELO_RUNTIME_PACKAGES
    # QML modules the program imports
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
    qml6-module-qtquick-shapes qml6-module-qtqml-workerscript qml6-module-qtqml-models
    qml6-module-qt-labs-qmlmodels qml6-module-qt5compat-graphicaleffects qml6-module-qtwebview
    # plugins: the web view's engine, WebP and SVG pictures, speech output
    qt6-webview-plugins qt6-image-formats-plugins libqt6svg6 qt6-speech-speechd-plugin
    # Chinese text and emoji
    fonts-noto-cjk fonts-noto-color-emoji)
# A keyring keeps the login across runs; voices for reading answers aloud; Wayland sessions.
set(MIRELO_RECOMMENDED_PACKAGES gnome-keyring speech-dispatcher-espeak-ng qt6-wayland)

string(REPLACE ";" ", " runtime_depends "${MIRELO_RUNTIME_PACKAGES}")
string(REPLACE ";" ", " recommends "${MIRELO_RECOMMENDED_PACKAGES}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Mirelo")
set(CPACK_PACKAGE_CONTACT "Mirelo developers <dev@mirelo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client for a conversational AI service")
set(CPACK_PACKAGE_DESCRIPTION
    "Chat sessions with streamed Markdown answers and highlighted code, assistants,
writing templates, speech output and sharing as pictures. Also holds
mirelo-cli (a headless client), mirelo-box (the local store inspector) and
mirelo-devserver (a local stand-in for the service).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY mirelo)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MIRELO_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MIRELO_PROJECT_URL}")
include(CPack)
