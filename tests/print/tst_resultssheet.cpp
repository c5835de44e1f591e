// The results sheet as a PDF: read back with poppler's tools, it has one page with every
// caption and value as text, each value centred in its box, odd characters shown safely,
// and writing it leaves either the whole file or nothing.
#include "sheettools.h"

#include "scoring/pdfpage.h"
#include "scoring/resultssheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The captions in the frame's order and their places on the frame, in twips.
struct Caption {
    const char* text;
    double x;
    double y;
};
const Caption kCaptions[] = {
    {"Cycle Year:", 1440, 720},   {"Rank testing for:", 1440, 1200},       {"AFSC testing in:", 1440, 1680},
    {"EPR Points:", 4320, 720},   {"Medal Points:", 4320, 1200},           {"Total Points:", 4320, 1680},
    {"Time in Grade Points:", 1440, 2400}, {"Time in Service Points:", 1440, 3240},
    {"PFE Score Needed:", 4320, 2400},     {"SKT Score Needed:", 4320, 3120},
};

// The ten values, and the cut-off they were counted with (none told by default).
SheetTexts Sheet(const QStringList& v, int cutOffChoice = -1, const QString& cutOff = QString())
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], cutOffChoice, cutOff};
}

// The values of an SSgt's results, in the frame's order: the sheet most cases write.
const QStringList kExample{"1998", "SSgt", "1A0X1", "135.00", "7", "217.67", "45.50", "30.17", "49.80", "49.80"};

// What pdftotext reads, in drawing order: the heading, then each caption with its value.
QString ExpectedText(const QStringList& values)
{
    QStringList parts{"Your Results!"};
    for (int i = 0; i < values.size(); ++i)
        parts << kCaptions[i].text << values[i];
    return parts.join(' ').simplified();
}

// The sheet written into the folder; an empty path when it could not be written or its
// structure is damaged.
QString Written(const QTemporaryDir& dir, const SheetTexts& texts)
{
    const QString path = dir.filePath("sheet.pdf");
    QString error;
    if (!WriteResultsSheetPdf(texts, path, &error))
        return QString();
    if (const QString problems = PdfStructureProblems(path); !problems.isEmpty()) {
        qWarning("%s", qPrintable(problems));
        return QString();
    }
    return path;
}

// The sheet with the offset of one object in its cross-reference table moved by a byte.
QByteArray WithShiftedOffset(QByteArray pdf, int object)
{
    const qsizetype table = pdf.lastIndexOf("\nxref\n") + 1;
    qsizetype line = table;
    for (int i = 0; i < object + 2; ++i)   // "xref", the section's "0 N", the free entry 0
        line = pdf.indexOf('\n', line) + 1;
    const QByteArray shifted = QByteArray::number(pdf.mid(line, 10).toLongLong() + 1).rightJustified(10, '0');
    return pdf.replace(line, 10, shifted);
}

bool Mapped(const char* name)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

class TestResultsSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char* tool : {"pdftotext", "pdfinfo", "qpdf"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), "poppler-utils and qpdf are installed by scripts/deps.sh");
    }

    // One page, and all the texts of the frame in their order, whatever the values hold.
    void everyCaptionAndValue_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("worked example") << kExample;
        QTest::newRow("no cut-off") << QStringList{"2001", "MSgt", "9Z999", ".00", "0", "75.00", "40.00", "35.00", "No cut-off", "No cut-off"};
        QTest::newRow("negative and long") << QStringList{"2100", "TSgt", "1A0X1", "-37.50", "25", "-12.50", "-60.00", "60.00", "-123456789012.35", "-123456789012.35"};
    }
    void everyCaptionAndValue()
    {
        QFETCH(QStringList, values);
        QTemporaryDir dir;
        const QString path = Written(dir, Sheet(values));
        QVERIFY(!path.isEmpty());
        QCOMPARE(PdfPages(path), 1);
        QCOMPARE(PdfText(path), ExpectedText(values));
    }

    // The structure check sees a cross-reference table that is off by one byte anywhere,
    // which poppler's tools repair without a word.
    void structureCheckSeesDamage()
    {
        const QByteArray pdf = ResultsSheetPdf(Sheet(kExample));
        QTemporaryDir dir;
        const QString path = dir.filePath("damaged.pdf");
        for (int object = 1; object <= 7; ++object) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(WithShiftedOffset(pdf, object)) == pdf.size());
            file.close();
            QCOMPARE(PdfPages(path), 1);   // poppler reads it still
            QVERIFY2(!PdfStructureProblems(path).isEmpty(), qPrintable(QString("object %1").arg(object)));
        }
    }

    // The blank frame gives the panel with its captions and empty boxes.
    void blankSheet()
    {
        QTemporaryDir dir;
        const QString path = Written(dir, SheetTexts{});
        QCOMPARE(PdfPages(path), 1);
        QCOMPARE(PdfText(path), ExpectedText(QStringList(10, QString())));
    }

    // Each value sits in the middle of its box, 1200 twips right of its caption, and the
    // rows keep the frame's distances; the panel is centred across the page.
    void valuesCentredInTheirBoxes()
    {
        QStringList values = kExample;
        values[9] = "-3.25";   // not the PFE value again: each value stands once on the page
        QTemporaryDir dir;
        const QVector<PdfWord> words = PdfWords(Written(dir, Sheet(values)));
        QVERIFY(!words.isEmpty());
        // The word with this text, the one nearest to a height when it occurs more than once.
        const auto find = [&](const QString& text, double nearY = 0) {
            QRectF found;
            for (const PdfWord& word : words)
                if (word.text == text && (!found.isValid() || qAbs(word.box.center().y() - nearY) < qAbs(found.center().y() - nearY)))
                    found = word.box;
            return found;
        };
        const QRectF cycle = find("Cycle");
        QVERIFY(cycle.isValid());
        const double originX = cycle.left() - 1440 / 20.0;
        QVERIFY(qAbs(originX - (612 - 7935 / 20.0) / 2) < 0.01);
        const double firstCentreY = find(values[0]).center().y();
        for (int i = 0; i < values.size(); ++i) {
            const QRectF box = find(values[i]);
            QVERIFY2(box.isValid(), qPrintable(values[i]));
            const double boxCentreX = originX + (kCaptions[i].x + 1200 + 1095 / 2.0) / 20;
            QVERIFY2(qAbs(box.center().x() - boxCentreX) < 0.05,
                     qPrintable(QString("%1 centred at %2, box centre %3").arg(values[i]).arg(box.center().x()).arg(boxCentreX)));
            QVERIFY2(box.width() < 1095 / 20.0, qPrintable(values[i]));
            const double rowDistance = (kCaptions[i].y - kCaptions[0].y) / 20;
            QVERIFY2(qAbs(box.center().y() - firstCentreY - rowDistance) < 0.05, qPrintable(values[i]));
            // The caption's first word starts at the caption's place, level with its value.
            const QRectF captionWord = find(QString(kCaptions[i].text).section(' ', 0, 0), box.center().y());
            QVERIFY(qAbs(captionWord.left() - (originX + kCaptions[i].x / 20)) < 0.01);
            QVERIFY(qAbs(captionWord.center().y() - box.center().y()) < 2);
        }
    }

    // Under the panel the sheet tells the cut-off the values were counted with: which box, and
    // the figure read from it.
    void cutOffCountedWith_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("line");
        QTest::newRow("1997") << 0 << "343.39" << "Counted with the 97 Cut-Off: 343.39";
        QTest::newRow("1996") << 1 << "358.3" << "Counted with the 96 Cut-Off: 358.3";
        QTest::newRow("own") << 2 << "-350.5" << "Counted with Your Cut-Off: -350.5";
        QTest::newRow("no cut-off in the table") << 0 << "0" << "Counted with the 97 Cut-Off: 0";
    }
    void cutOffCountedWith()
    {
        QFETCH(int, choice);
        QFETCH(QString, figure);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = Written(dir, Sheet(kExample, choice, figure));
        QVERIFY(!path.isEmpty());
        QCOMPARE(PdfPages(path), 1);
        QCOMPARE(PdfText(path), ExpectedText(kExample) + ' ' + line);
        // Below the panel's shadow, where it starts.
        const QVector<PdfWord> words = PdfWords(path);
        const auto counted = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Counted"; });
        QVERIFY(counted != words.end());
        const double originX = (612 - 7935 / 20.0) / 2;
        QVERIFY(qAbs(counted->box.left() - (originX + 240 / 20.0)) < 0.01);
        QVERIFY(counted->box.top() > 108 + (600 + 3615) / 20.0);
    }

    // A figure too wide for its box is never cut to another figure: it is set in smaller type
    // and lies whole inside its box, or, too wide even then, the box shows its head followed
    // by an ellipsis and the figure stands whole under the panel. The cut-off's figure stands
    // whole however long it is.
    void wideFiguresNeverCut_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("inItsBox");   // whole in its box, in smaller type
        QTest::newRow("15 digits") << "49999999999913.84" << true;
        QTest::newRow("negative, 14 digits") << "-123456789012.35" << true;
        QTest::newRow("400 digits") << "76875849302" + QString(389, '4') + ".35" << false;
    }
    void wideFiguresNeverCut()
    {
        QFETCH(QString, figure);
        QFETCH(bool, inItsBox);
        QStringList values = kExample;
        values[8] = figure;   // the PFE score needed
        const QString cutOff = "1" + QString(400, '0');
        QTemporaryDir dir;
        const QString path = Written(dir, Sheet(values, 2, cutOff));
        QVERIFY(!path.isEmpty());
        QCOMPARE(PdfPages(path), 1);
        const double originX = (612 - 7935 / 20.0) / 2;
        const QRectF box(originX + (4320 + 1200) / 20.0, 108 + 2400 / 20.0, 1095 / 20.0, 255 / 20.0);
        QString shown;
        for (const PdfWord& word : PdfWords(path)) {
            if (!box.intersects(word.box))
                continue;
            QVERIFY2(box.contains(word.box), qPrintable(word.text));
            shown += word.text;
        }
        if (inItsBox) {
            QCOMPARE(shown, figure);
        } else {
            QVERIFY2(shown.endsWith(QChar(0x2026)) && figure.startsWith(shown.chopped(1)) && shown.size() > 4,
                     qPrintable(shown));
        }
        QString text = PdfText(path);
        text.remove(' ');
        QVERIFY2(text.contains("CountedwithYourCut-Off:" + cutOff), qPrintable(text));
        QCOMPARE(text.contains("PFEScoreNeeded,whole:" + figure), !inItsBox);
    }

    // Each caption's text ends at least 3 points before its value's box: set a little
    // tighter, or wrapped.
    void captionsKeepAGap()
    {
        QTemporaryDir dir;
        const QVector<PdfWord> words = PdfWords(Written(dir, Sheet(kExample)));
        QVERIFY(!words.isEmpty());
        const double originX = (612 - 7935 / 20.0) / 2;
        for (const Caption& caption : kCaptions) {
            const QRectF value(originX + (caption.x + 1200) / 20.0, 108 + caption.y / 20.0, 1095 / 20.0, 375 / 20.0);
            const QRectF rowOfCaption(originX + caption.x / 20.0, value.top(), 1200 / 20.0, value.height());
            QStringList found;
            for (const PdfWord& word : words) {
                if (!rowOfCaption.intersects(word.box))
                    continue;
                found << word.text;
                QVERIFY2(value.left() - word.box.right() >= 2.9,
                         qPrintable(QString("%1: \"%2\" ends at %3, its box starts at %4")
                                        .arg(caption.text, word.text).arg(word.box.right()).arg(value.left())));
            }
            QCOMPARE(found.join(' '), QString(caption.text));
        }
    }

    // Characters a PDF string treats specially are escaped; Latin-1 letters stay; anything
    // else becomes one '?' per character; the rest of the page still reads as before.
    void charactersOutsideAscii_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("parentheses") << "(1A0X1)" << "(1A0X1)";
        QTest::newRow("unbalanced") << "((x" << "((x";
        QTest::newRow("backslash") << "a\\b\\" << "a\\b\\";
        QTest::newRow("latin-1") << QString::fromUtf8("Zoë ßÿ") << QString::fromUtf8("Zoë ßÿ");
        QTest::newRow("euro sign") << QString::fromUtf8("€5") << "?5";
        QTest::newRow("outside the BMP") << QString::fromUtf8("a😀b") << "a?b";
        QTest::newRow("control characters") << "1\t2\n3\r" << "1?2?3?";
    }
    void charactersOutsideAscii()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QStringList values = kExample;
        values[2] = value;
        QTemporaryDir dir;
        const QString path = Written(dir, Sheet(values));
        QCOMPARE(PdfPages(path), 1);
        values[2] = shown;
        QCOMPARE(PdfText(path), ExpectedText(values));
    }
    void literalEscapes()
    {
        QCOMPARE(PdfLiteral("a(b)c\\"), QByteArray("(a\\(b\\)c\\\\)"));
        QCOMPARE(PdfLiteral("\xe9\x01 ~"), QByteArray("(\\351\\001 ~)"));
        QCOMPARE(ToWinAnsi(QString::fromUtf8("é€😀\n~")), QByteArray("\xe9???~"));
    }

    // The same texts give the same file; a new sheet replaces an old one whole, and nothing
    // else is left in the folder.
    void writtenWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        const SheetTexts texts = Sheet(kExample);
        QString error;
        QVERIFY(WriteResultsSheetPdf(texts, path, &error));
        QVERIFY(error.isEmpty());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), ResultsSheetPdf(texts));
        QCOMPARE(PdfStructureProblems(path), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"sheet.pdf"});
        QCOMPARE(ResultsSheetPdf(texts), ResultsSheetPdf(texts));
    }

    // Any name the file system takes, up to its 255 bytes, new or replacing a sheet, in
    // ASCII or in letters of two bytes each; nothing but the sheet is left in the folder.
    void longestNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<int>("bytes");
        const QString ascii = QString(251, 'x') + ".pdf";
        const QString twoByte = QString(125, QChar(0x00e9)) + "x.pdf";   // 125 x 2 + 5 bytes
        QTest::newRow("255 bytes, new") << ascii << false << 255;
        QTest::newRow("255 bytes, replacing") << ascii << true << 255;
        QTest::newRow("255 bytes of UTF-8, new") << twoByte << false << 255;
        QTest::newRow("246 bytes, replacing") << QString(242, 'y') + ".pdf" << true << 246;
    }
    void longestNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, replacing);
        QFETCH(int, bytes);
        QCOMPARE(int(QFile::encodeName(name).size()), bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (replacing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        QString error;
        QVERIFY2(WriteResultsSheetPdf(Sheet(kExample), path, &error), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
        QCOMPARE(PdfStructureProblems(path), QString());
    }

    // A replaced sheet keeps its owner, group and permissions, whoever they are and whatever
    // the umask: as root over another user's sheet, over root's own, and with odd bits.
    void ownerAndModeKept_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<uint>("mode");
        QTest::newRow("nobody:nogroup 0640") << 65534u << 65534u << 0640u;
        QTest::newRow("nobody:root 0600") << 65534u << 0u << 0600u;
        QTest::newRow("root:nogroup 0664") << 0u << 65534u << 0664u;
        QTest::newRow("root:root 0604") << 0u << 0u << 0604u;
    }
    void ownerAndModeKept()
    {
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(uint, mode);
        if (geteuid() != 0)
            QSKIP("a sheet of another user can be replaced with its owner kept only by root");
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        const QByteArray name = QFile::encodeName(path);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QCOMPARE(::chown(name.constData(), owner, group), 0);
        QCOMPARE(::chmod(name.constData(), mode), 0);
        const mode_t umaskBefore = ::umask(077);
        const auto restore = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
        QString error;
        QVERIFY2(WriteResultsSheetPdf(Sheet(kExample), path, &error), qPrintable(error));
        struct stat now {};
        QCOMPARE(::stat(name.constData(), &now), 0);
        QCOMPARE(uint(now.st_uid), owner);
        QCOMPARE(uint(now.st_gid), group);
        QCOMPARE(uint(now.st_mode & 07777), mode);
        QCOMPARE(PdfStructureProblems(path), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"sheet.pdf"});
    }

    // A symbolic link to a sheet: the sheet it names is replaced, the link stays a link.
    void writtenThroughALink()
    {
        QTemporaryDir dir;
        QFile old(dir.filePath("sheet.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QVERIFY(QFile::link("sheet.pdf", dir.filePath("link.pdf")));
        const SheetTexts texts = Sheet(kExample);
        QString error;
        QVERIFY2(WriteResultsSheetPdf(texts, dir.filePath("link.pdf"), &error), qPrintable(error));
        QVERIFY(QFileInfo(dir.filePath("link.pdf")).isSymLink());
        QFile written(dir.filePath("sheet.pdf"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), ResultsSheetPdf(texts));
        QCOMPARE(PdfStructureProblems(written.fileName()), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"link.pdf", "sheet.pdf"}));
    }

    // A sheet that cannot be written: false, one line that names the file and says why, and
    // nothing written, left or replaced. What is in the way stays as it was: a folder, a FIFO,
    // a device or a socket is not replaced by a file, nor written into (a FIFO opened to write
    // would hold the program until someone read it).
    void unwritable_data()
    {
        QTest::addColumn<QString>("path");     // "%1" stands for a fresh folder
        QTest::addColumn<QString>("inWay");    // made at %1/sheet.pdf first: folder, fifo, device, socket, old or nothing
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such folder") << "%1/missing/sheet.pdf" << "" << "does not exist";
        QTest::newRow("a folder in the way") << "%1/sheet.pdf" << "folder" << "folder";
        // An old sheet in a folder the user may not write; root may write there, so it is
        // given the one place root may not write either.
        QTest::newRow("no permission") << "%1/sheet.pdf" << "old" << "";
        QTest::newRow("a FIFO") << "%1/sheet.pdf" << "fifo" << "FIFO";
        QTest::newRow("a device") << "%1/sheet.pdf" << "device" << "device";
        QTest::newRow("a socket") << "%1/sheet.pdf" << "socket" << "socket";
        QTest::newRow("a link to a FIFO") << "%1/link.pdf" << "fifo" << "FIFO";
    }
    void unwritable()
    {
        QFETCH(QString, path);
        QFETCH(QString, inWay);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const bool root = geteuid() == 0;
        const QString target = inWay == "old" && root ? QString("/sys/tvl98-sheet.pdf") : path.arg(dir.path());
        const QByteArray made = QFile::encodeName(dir.filePath("sheet.pdf"));
        int fd = -1;   // the FIFO's reading end, or the socket
        const auto closeFd = qScopeGuard([&fd] {
            if (fd >= 0)
                ::close(fd);
        });
        if (inWay == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("sheet.pdf"));
        } else if (inWay == "old") {
            QFile old(QString::fromLocal8Bit(made));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
            old.close();
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else if (inWay == "fifo") {
            QCOMPARE(mkfifo(made.constData(), 0644), 0);
            // Read from, so that a write into it would neither block nor go unseen.
            fd = ::open(made.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(fd >= 0);
        } else if (inWay == "device") {
            // A node like /dev/full's (character device 1, 7), made where the test may spoil it.
            if (mknod(made.constData(), S_IFCHR | 0644, makedev(1, 7)) != 0)
                QSKIP("making a device node needs root (CAP_MKNOD)");
        } else if (inWay == "socket") {
            fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(made.size() < static_cast<qsizetype>(sizeof address.sun_path));
            std::memcpy(address.sun_path, made.constData(), static_cast<std::size_t>(made.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        if (target.endsWith("link.pdf"))
            QVERIFY(QFile::link(dir.filePath("sheet.pdf"), target));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        struct stat inWayBefore {};
        const bool wasThere = ::lstat(made.constData(), &inWayBefore) == 0;

        QString error;
        QVERIFY(!WriteResultsSheetPdf(SheetTexts{}, target, &error));
        QVERIFY2(!error.isEmpty() && !error.contains('\n') && error.contains(target) && error.contains(reason),
                 qPrintable(error));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        struct stat inWayAfter {};
        QCOMPARE(::lstat(made.constData(), &inWayAfter) == 0, wasThere);
        if (wasThere) {
            QCOMPARE(inWayAfter.st_mode, inWayBefore.st_mode);
            QCOMPARE(inWayAfter.st_ino, inWayBefore.st_ino);
        }
        if (inWay == "fifo") {
            char byte = 0;
            QVERIFY2(::read(fd, &byte, 1) <= 0, "the sheet went into the FIFO");
        }
        if (inWay == "old") {
            QFile old(QString::fromLocal8Bit(made));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        QVERIFY(!QFile::exists("/sys/tvl98-sheet.pdf"));
    }

    // The sheet is drawn without the GUI library: the scorer writes it with no display.
    void needsNoGuiLibrary() { QVERIFY(!Mapped("libQt6Gui")); }
};

QTEST_GUILESS_MAIN(TestResultsSheet)
#include "tst_resultssheet.moc"
