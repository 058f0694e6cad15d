#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

class QTextDocument;

// Pictures in a report fit a square of this many pixels.
inline constexpr int reportPictureBox = 200;

// The pictures of one report dialog at the size the reports show them (within
// reportPictureBox). Each file is decoded once, at that size: two hundred phone
// photos decoded at full size would take gigabytes, and decoding them again at
// every pick would take seconds.
class ReportPictureCache
{
public:
    // The picture at path at report size; the missing-picture placeholder at
    // that size when the file cannot be read.
    QImage picture(const QString &path);

private:
    QHash<QString, QImage> m_pictures;
};

// Hands the document each of these pictures at report size, so that laying a
// report out does not decode each photo at full size.
void addReportPictures(QTextDocument *document, const QStringList &paths,
                       ReportPictureCache *pictures);
