#pragma once

#include "model/section.h"

#include <QDate>
#include <QString>

class Category;
class Location;

// One row of table `item`. The category and location are references to
// records owned by the store; a copy shares them with its original.
class Item
{
public:
    int id() const { return m_id; }
    QString name() const { return m_name; }
    QString manufacturer() const { return m_manufacturer; }
    QString model() const { return m_model; }
    Category *category() const { return m_category; }
    Location *location() const { return m_location; }
    QString serialNumber() const { return m_serialNumber; }
    QDate dateAcquired() const { return m_dateAcquired; }
    int quantity() const { return m_quantity; }
    double itemValue() const { return m_itemValue; }
    QString imageLocation() const { return m_imageLocation; }
    bool isDeleted() const { return m_deleted; }
    // The category or the location, as the kind says.
    Section *section(SectionKind kind) const;

    void setId(int id) { m_id = id; }
    void setName(const QString &name) { m_name = name; }
    void setManufacturer(const QString &manufacturer) { m_manufacturer = manufacturer; }
    void setModel(const QString &model) { m_model = model; }
    void setCategory(Category *category) { m_category = category; }
    void setLocation(Location *location) { m_location = location; }
    void setSerialNumber(const QString &serialNumber) { m_serialNumber = serialNumber; }
    void setDateAcquired(QDate date) { m_dateAcquired = date; }
    void setQuantity(int quantity) { m_quantity = quantity; }
    void setItemValue(double value) { m_itemValue = value; }
    void setImageLocation(const QString &path) { m_imageLocation = path; }
    void setDeleted(bool deleted) { m_deleted = deleted; }
    // Sets the category or the location, as the section's own kind says.
    void setSection(Section *section);

private:
    int m_id = 0;
    QString m_name = QStringLiteral("");
    QString m_manufacturer = QStringLiteral("");
    QString m_model = QStringLiteral("");
    Category *m_category = nullptr;
    Location *m_location = nullptr;
    QString m_serialNumber = QStringLiteral("");
    QDate m_dateAcquired;
    int m_quantity = 0;
    double m_itemValue = 0.0;
    QString m_imageLocation = QStringLiteral("");
    bool m_deleted = false;
};
