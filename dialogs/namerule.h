#pragma once

class QLineEdit;
class QString;
class QWidget;

// How the dialogs take a name from their name field.
namespace NameRule {

// The name to save: what was typed without surrounding spaces, or the
// stored name as it stands when the field still shows it unchanged.
QString entered(const QString &typed, const QString &stored);
bool isBlank(const QString &name);
// Says why the name cannot be saved and puts the cursor back in its field.
void refuse(QWidget *dialog, QLineEdit *field, const QString &title, const QString &reason);

} // namespace NameRule
