/*
 * Defines the logging category that messages about boxes are filed under.
 */
#include "box_log.h"

Q_LOGGING_CATEGORY(lcBox, "mirelo.box")
