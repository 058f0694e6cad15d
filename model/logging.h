#pragma once

#include <QLoggingCategory>

// Traces for developers: silent unless enabled, for example with
// QT_LOGGING_RULES="vantoro.*=true", so that normal use prints nothing.
Q_DECLARE_LOGGING_CATEGORY(lcVantoro)
