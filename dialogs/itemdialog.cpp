/*
 * Edits one Item through a form. The constructor fills the category and location boxes from the
 * store, keeping each record's id as the entry's data. setItem copies a record into the form, and
 * the slots keep the date, value and picture fields consistent. Nothing reaches the record until
 * Save, where copyFormIntoItem writes every field and the store writes the record. Without setItem
 * the dialog edits blankItem, which the store adopts only after the save goes through.
 */
#include "dialogs/itemdialog.h"

#include "dialogs/calendardialog.h"
#include "dialogs/filedialogstart.h"
#include "dialogs/namerule.h"
#include "dialogs/writeerror.h"
#include "model/item.h"
#include "model/logging.h"
#include "model/missingpicture.h"
#include "model/valueformat.h"
#include "storage/inventorystore.h"
#include "ui_itemdialog.h"

#include <QDir>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>

namespace {

// The preview box is the browser less a margin of 7 pixels each way.
const int previewMargin = 7;

// The file dialog's filter of the picture formats Qt reads here.
QString pictureFilter()
{
    // For example, formats "png" and "jpg" give "Images (*.png *.jpg)".
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// item starts at blankItem, so a dialog that never gets setItem creates a new record.
ItemDialog::ItemDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : QDialog(parent, flags), ui(std::make_unique<Ui::ItemDialogClass>()), store(store),
      blankItem(std::make_unique<Item>()), item(blankItem.get())
{
    ui->setupUi(this);
    ui->itemvalueLineEdit->setValidator(new QDoubleValidator(this));
    ui->clearimagePushButton->setEnabled(false);
    // With no path this sets the description to "No picture".
    describePreview(QString(), QSize());
    fillComboBoxes();
}

ItemDialog::~ItemDialog() = default;

void ItemDialog::fillComboBoxes()
{
    ui->categoryComboBox->clear();
    for (const Category *category : std::as_const(store->categories))
        ui->categoryComboBox->addItem(category->name(), category->id());
    ui->locationComboBox->clear();
    for (const Location *location : std::as_const(store->locations))
        ui->locationComboBox->addItem(location->name(), location->id());
    // A new item starts with today's date; setItem replaces it for an existing one.
    ui->dateacquiredDateEdit->setDate(QDate::currentDate());
}

bool ItemDialog::sectionsAllowNewItem(QWidget *parent, const InventoryStore &store)
{
    QString missing;
    // The message names whatever is lacking; with categories but no locations it reads "no
    // locations yet".
    if (store.categories.isEmpty() && store.locations.isEmpty())
        missing = QStringLiteral("categories or locations");
    else if (store.categories.isEmpty())
        missing = QStringLiteral("categories");
    else if (store.locations.isEmpty())
        missing = QStringLiteral("locations");
    if (missing.isEmpty())
        return true;
    QMessageBox::information(parent, QStringLiteral("Add Item"),
                             QStringLiteral("This inventory has no %1 yet.\nEvery item needs a "
                                            "category and a location: add them first.")
                                 .arg(missing));
    return false;
}

void ItemDialog::setItem(Item *record)
{
    item = record;
    ui->itemnameLineEdit->setText(item->name());
    ui->manufacturerLineEdit->setText(item->manufacturer());
    ui->modelLineEdit->setText(item->model());
    // An item without a category passes 0, and findData returns -1 for an id that is not listed,
    // which leaves the box with no current entry.
    selectCategory(item->category() ? item->category()->id() : 0);
    selectLocation(item->location() ? item->location()->id() : 0);
    ui->serialnumberLineEdit->setText(item->serialNumber());
    // A date never set shows as "None" and stays unset until one is picked.
    ui->dateacquiredDateEdit->setDate(item->dateAcquired().isValid()
                                          ? item->dateAcquired()
                                          : ui->dateacquiredDateEdit->minimumDate());
    ui->quantitySpinBox->setValue(item->quantity());
    ui->itemvalueLineEdit->setText(store->numberText(item->itemValue()).remove(QLatin1Char(',')));

    imageLocation = item->imageLocation();
    // A record without a picture leaves the preview and the clear button as the constructor set
    // them.
    if (imageLocation.isEmpty())
        return;
    qCDebug(lcVantoro).noquote() << QStringLiteral("image:") + imageLocation;
    const QSize picture = ValueFormat::pictureSize(imageLocation);
    ui->itemimageTextBrowser->setHtml(previewHtml(imageLocation, picture));
    ui->clearimagePushButton->setEnabled(true);
}

void ItemDialog::selectCategory(int id)
{
    // An id that is not listed gives index -1, which clears the selection.
    ui->categoryComboBox->setCurrentIndex(ui->categoryComboBox->findData(id));
}

void ItemDialog::selectLocation(int id)
{
    ui->locationComboBox->setCurrentIndex(ui->locationComboBox->findData(id));
}

// The preview's HTML for path. A picture that cannot be read fills the box
// with the stand-in, which the preview's document gets here.
QString ItemDialog::previewHtml(const QString &path, const QSize &picture)
{
    describePreview(path, picture);
    const QRect box = ui->itemimageTextBrowser->geometry();
    // The picture is scaled to fit the box less the margin; a box of 200 by 150 allows at most 193
    // by 143.
    const QSize fitted =
        store->fitImageSize(picture.width(), picture.height(), box.width() - previewMargin,
                            box.height() - previewMargin);
    MissingPicture::supply(ui->itemimageTextBrowser->document(), path, picture, fitted);
    // The explicit width and height make the browser draw the picture at the fitted size.
    return QStringLiteral("<img src=\"") + ValueFormat::imageSource(path) +
           QStringLiteral("\" width='") + QString::number(fitted.width()) +
           QStringLiteral("' height='") + QString::number(fitted.height()) + QStringLiteral("'>");
}

// What a screen reader says of the preview: the picture's file name, or
// why there is none to see.
void ItemDialog::describePreview(const QString &path, const QSize &picture)
{
    QString description = QStringLiteral("No picture");
    // An empty size means the file could not be read as a picture, so the file name would describe
    // nothing on screen.
    if (!path.isEmpty())
        description =
            !picture.isEmpty() ? QFileInfo(path).fileName() : QStringLiteral("Picture not found");
    ui->itemimageTextBrowser->setAccessibleDescription(description);
}

void ItemDialog::on_clearimagePushButton_clicked()
{
    imageLocation = QStringLiteral("");
    ui->itemimageTextBrowser->clear();
    describePreview(imageLocation, QSize());
    // Focus moves before the button is disabled, so keyboard focus is not left on a disabled
    // control.
    ui->changeimageButton->setFocus();
    ui->clearimagePushButton->setEnabled(false);
}

void ItemDialog::on_cleardateButton_clicked()
{
    ui->dateacquiredDateEdit->setFocus();
    // The minimum date is how the field means "no date"; chosenDate reads it back as invalid.
    ui->dateacquiredDateEdit->setDate(ui->dateacquiredDateEdit->minimumDate());
}

void ItemDialog::on_dateacquiredDateEdit_dateChanged(const QDate &)
{
    ui->cleardateButton->setEnabled(chosenDate().isValid());
}

QDate ItemDialog::chosenDate() const
{
    const QDate date = ui->dateacquiredDateEdit->date();
    // The minimum date is reserved for "no date" and is never returned as a real one.
    return date == ui->dateacquiredDateEdit->minimumDate() ? QDate() : date;
}

// Shifts digits in from the right like a till, always two decimals. A
// grouping comma (the validator lets a pasted "1,234.50" through) goes too:
// the value is read without grouping and would otherwise be saved as 0.
void ItemDialog::on_itemvalueLineEdit_textChanged(const QString &)
{
    // The setText below calls this slot again, and the reworked text maps to itself, so the second
    // pass changes nothing. For example, typing "12345" gives "123.45", "123" gives "1.23", and
    // "5" gives ".5".
    QString text = ui->itemvalueLineEdit->text().remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (text.size() >= 2)
        text.insert(text.size() - 2, QLatin1Char('.'));
    else if (text.size() == 1)
        text.prepend(QLatin1Char('.'));
    ui->itemvalueLineEdit->setText(text);
}

void ItemDialog::on_changedateButton_clicked()
{
    // The calendar edits a scratch record: the date reaches the item only at Save.
    Item chosen;
    // Passing the current date makes the calendar open on it; an invalid date leaves the calendar
    // on its own default day.
    chosen.setDateAcquired(chosenDate());
    CalendarDialog calendar(nullptr, {});
    calendar.setItem(&chosen);
    calendar.exec();
    // Closing the calendar without a pick leaves an invalid date, and the field keeps showing
    // "None".
    if (chosen.dateAcquired().isValid())
        ui->dateacquiredDateEdit->setDate(chosen.dateAcquired());
}

void ItemDialog::on_changeimageButton_clicked()
{
    QFileDialog dialog(this, QStringLiteral("Find image..."), fileDialogStart());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({pictureFilter(), QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constLast();
    rememberFileDialogFolder(path);
    const QSize picture = ValueFormat::pictureSize(path);
    // An unreadable file leaves imageLocation and the preview unchanged.
    if (picture.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Item"),
                             QStringLiteral("%1 is not a picture that Vantoro can show.\n"
                                            "The item keeps the picture it had.")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    imageLocation = path;
    const QString image = previewHtml(path, picture);
    qCDebug(lcVantoro).noquote() << path;
    ui->itemimageTextBrowser->setHtml(QStringLiteral("<html><body>") + image +
                                      QStringLiteral("</body></html>"));
    ui->clearimagePushButton->setEnabled(true);
}

void ItemDialog::on_saveButton_clicked()
{
    // The check uses the same entered value that copyFormIntoItem writes, so what is checked is
    // what gets saved.
    if (NameRule::isBlank(NameRule::entered(ui->itemnameLineEdit->text(), item->name()))) {
        NameRule::refuse(this, ui->itemnameLineEdit, QStringLiteral("Item"),
                         QStringLiteral("Please enter a name for the item."));
        return;
    }
    // An item must reference an existing category and location.
    if (store->categories.isEmpty() || store->locations.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Item"),
                             QStringLiteral("Please add a category and a location first."));
        return;
    }
    copyFormIntoItem();
    // After a failed save the dialog stays open, unless the store reports that the change reached
    // the file anyway; in that case it carries on as after a save.
    if (!store->saveItem(item)) {
        WriteError::show(this, QStringLiteral("Item"), *store);
        if (!store->lastChangeWritten())
            return;
    }
    // Only a new record is adopted; release() leaves blankItem empty, while item still points at
    // the object now owned by the store.
    if (item == blankItem.get())
        store->adopt(blankItem.release());
    accept();
}

void ItemDialog::copyFormIntoItem()
{
    item->setName(NameRule::entered(ui->itemnameLineEdit->text(), item->name()));
    item->setManufacturer(ui->manufacturerLineEdit->text());
    item->setModel(ui->modelLineEdit->text());
    // A box with no current entry gives an invalid QVariant, and toInt turns it into 0.
    item->setCategory(store->categories.value(ui->categoryComboBox->currentData().toInt()));
    item->setLocation(store->locations.value(ui->locationComboBox->currentData().toInt()));
    item->setSerialNumber(ui->serialnumberLineEdit->text());
    item->setDateAcquired(chosenDate());
    item->setQuantity(ui->quantitySpinBox->value());
    // Empty or unreadable text becomes 0.
    item->setItemValue(ui->itemvalueLineEdit->text().toDouble());
    item->setImageLocation(imageLocation);
}
