#pragma once

class QString;
class QWidget;

// Tells the user that the inventory file refused a change, with the
// database's own explanation.
namespace WriteError {

void show(QWidget *parent, const QString &title, const QString &errorText);

} // namespace WriteError
