#include "model/logging.h"

// Critical is the lowest level on by default: debug, info and warning
// messages stay off until a logging rule turns them on.
Q_LOGGING_CATEGORY(lcVantoro, "vantoro.trace", QtCriticalMsg)
