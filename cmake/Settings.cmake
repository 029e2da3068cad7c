# The program's fixed settings. They are build-time values, never read from a file, the
# command line or the environment at run time. Secrets default to empty and are given only
# on the build machine (-DMIRELO_SPEECH_SECRET_KEY=...); they never live in the source tree.
set(MIRELO_SERVICE_BASE_URL "http://127.0.0.1:8765/api" CACHE STRING "Service base address, API root included")
set(MIRELO_CRASH_REPORT_DSN "" CACHE STRING "Crash reporter address (empty: reporter off)")
set(MIRELO_TERMS_OF_SERVICE_URL "http://127.0.0.1:8765/static/terms.html" CACHE STRING "Terms of service page")
set(MIRELO_PRIVACY_POLICY_URL "http://127.0.0.1:8765/static/privacy.html" CACHE STRING "Privacy policy page")
set(MIRELO_INVITE_LANDING_URL "http://127.0.0.1:8765/static/invite.html" CACHE STRING "Invitation landing page")
set(MIRELO_DEFAULT_BANNER_IMAGE_URL "http://127.0.0.1:8765/static/banner.png" CACHE STRING "Banner image shown when the service sends none")
set(MIRELO_APPLICATION_ID "org.mirelo.app" CACHE STRING "Application id in the app stores")
set(MIRELO_SPEECH_APP_ID "" CACHE STRING "Speech recognition application id")
set(MIRELO_SPEECH_SECRET_ID "" CACHE STRING "Speech recognition secret id")
set(MIRELO_SPEECH_SECRET_KEY "" CACHE STRING "Speech recognition secret key")
