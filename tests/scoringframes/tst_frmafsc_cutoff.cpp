// The cut-off the results count with: the cut-offs follow a change of rank, an edit of the
// own cut-off chooses it, a cut-off of 0 gives "No cut-off", and the own cut-off reads the
// number the user sees (invisible leading characters, a decimal comma) within 1,000
// characters.
#include "scoringfixture.h"

#include "factors/pointstext.h"
#include "scoring/figurelabel.h"

#include <QAccessible>
#include <QFontMetricsF>

#include "data/cutofftable.h"
#include "scoring/cutofftext.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QMimeData>

namespace {
const QString kNoCutOff("No cut-off");

// One character (QString::fromUcs4 would drop a byte order mark).
QString Char(char32_t c)
{
    if (QChar::requiresSurrogates(c))
        return QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
    return QString(QChar(static_cast<char16_t>(c)));
}
} // namespace

class TestCutOffInForce : public QObject, CutOffFrameFixture {
    Q_OBJECT

    // From whatever frame is shown, Previous or Next until the frame named is shown.
    void Travel(const char* key, const char* to)
    {
        for (int i = 0; i < 5 && Shown() && Shown()->objectName() != QLatin1String(to); ++i)
            ClickButton(Shown(), key);
        QVERIFY2(Shown() && Shown()->objectName() == QLatin1String(to), to);
    }
    // The user goes back to the first frame, chooses a rank and comes forward again.
    void ChangeRank(const QString& rank)
    {
        Travel("Previous", "frmTIGTIS");
        Choose(Frames::TIGTIS()->cboRank(), rank);
        Travel("Next", "frmAFSC");
    }
    // The table's cut-offs of a row for a rank, as the boxes show them.
    static QStringList TableCutOffs(int row, const QString& rank)
    {
        float cut97 = -1;
        float cut96 = -1;
        if (!CutOffsForRank(CutOffTable, row, rank, cut97, cut96))
            return {};
        return {CutOffText(cut97), CutOffText(cut96)};
    }
    // Next from the cut-off frame, with factor points that add up to 199.33; the scores needed.
    QStringList ScoresNeeded()
    {
        if (!SetFactors("40.00", "20.33", "135.00", "4"))
            return {};
        FrmResults* results = Next();
        if (!results)
            return {};
        for (QLabel* label : {results->lblPFE(), results->lblSKT()}) {
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                return {label->objectName() + " cuts " + label->text()};
        }
        return {results->lblTotal()->text(), results->lblPFE()->text(), results->lblSKT()->text()};
    }
    // The results after Next, then back to the cut-off frame.
    QString NeededAndBack()
    {
        const QStringList needed = ScoresNeeded();
        if (needed.size() != 3 || needed[1] != needed[2])
            return "PFE and SKT differ: " + needed.join(" / ");
        ClickButton(Shown(), "Previous");
        return needed[1];
    }
    // The entry that is current while the list holds the focus; without it, none is.
    int CurrentRowWithFocus()
    {
        List()->setFocus(Qt::OtherFocusReason);
        return List()->hasFocus() ? List()->currentRow() : -2;
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { QVERIFY(Start()); }
    void cleanup()
    {
        afsc = nullptr;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(Stop());
    }

    // After a change of rank the boxes show the cut-offs of the AFSC in use for the new
    // rank, as a click on it would, and the results count with them; the own cut-off, the
    // option chosen and the highlight stay.
    void cutOffsFollowTheRank_data()
    {
        QTest::addColumn<int>("position");     // entry clicked, -1 none
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("own");      // typed, or empty to leave "0"
        QTest::addColumn<QStringList>("ranks");   // the first, then each one changed to
        QTest::addColumn<QStringList>("boxes");   // at the end: 1997, 1996
        QTest::addColumn<QString>("needed");

        QTest::newRow("1T1X1, SSgt to MSgt") << 27 << 0 << "" << QStringList{"SSgt", "MSgt"}
                                             << QStringList{"358.33", "341.07"} << "79.50";
        QTest::newRow("1T1X1, 1996 chosen") << 27 << 1 << "" << QStringList{"SSgt", "MSgt"}
                                            << QStringList{"358.33", "341.07"} << "70.87";
        QTest::newRow("no AFSC clicked yet") << -1 << 0 << "" << QStringList{"SSgt", "TSgt"}
                                             << QStringList{"356.6", "281.68"} << "78.64";
        QTest::newRow("changed and changed back") << 27 << 0 << "" << QStringList{"SSgt", "MSgt", "SSgt"}
                                                  << QStringList{"333.06", "313.87"} << "66.87";
        QTest::newRow("no click, changed and back") << -1 << 1 << "" << QStringList{"TSgt", "SSgt", "TSgt"}
                                                    << QStringList{"356.6", "281.68"} << "41.18";
        QTest::newRow("own cut-off chosen") << 27 << 2 << "349.33" << QStringList{"SSgt", "TSgt"}
                                            << QStringList{"368.55", "349.96"} << "75.00";
        QTest::newRow("to a rank without cut-offs") << 29 << 0 << "" << QStringList{"SSgt", "MSgt"}
                                                    << QStringList{"0", "0"} << kNoCutOff;
        QTest::newRow("from a rank without cut-offs") << 29 << 0 << "" << QStringList{"MSgt", "SSgt"}
                                                      << QStringList{"305.08", "293.87"} << "52.88";
    }
    void cutOffsFollowTheRank()
    {
        QFETCH(int, position);
        QFETCH(int, option);
        QFETCH(QString, own);
        QFETCH(QStringList, ranks);
        QFETCH(QStringList, boxes);
        QFETCH(QString, needed);

        Choose(Frames::TIGTIS()->cboRank(), ranks[0]);
        Travel("Next", "frmAFSC");
        afsc = Frames::AFSC();
        if (position >= 0)
            ClickEntry(List(), position);
        if (!own.isEmpty())
            TypeOwnCutOff(own);
        QTest::mouseClick(Option(option), Qt::LeftButton);
        const QString code = Afsc();
        const int row = position + 1 > 0 ? position + 1 : 1;
        const QString ownText = CutOff(2)->text();
        const QList<QListWidgetItem*> highlight = List()->selectedItems();
        const int current = CurrentRowWithFocus();
        QCOMPARE(code, CutOffTable.Code[static_cast<std::size_t>(row)]);

        for (const QString& rank : ranks.mid(1)) {
            ChangeRank(rank);
            QCOMPARE(Rank(), rank);
            QCOMPARE(Afsc(), code);
            QCOMPARE(Boxes(), TableCutOffs(row, rank) << ownText);
            QVERIFY(Option(option)->isChecked());
            QCOMPARE(List()->selectedItems(), highlight);
            QCOMPARE(CurrentRowWithFocus(), current);
        }
        QCOMPARE(Boxes().mid(0, 2), boxes);
        QCOMPARE(ScoresNeeded(), (QStringList{"199.33", needed, needed}));
        QCOMPARE(Frames::Results()->lblRank()->text(), ranks.last());
        QCOMPARE(Frames::Results()->lblAFSC()->text(), code);
    }

    // Next counts with the new rank's cut-offs even when the frame was not shown again.
    void nextWithoutShowingCountsWithTheRank()
    {
        Choose(Frames::TIGTIS()->cboRank(), "SSgt");
        Travel("Next", "frmAFSC");
        afsc = Frames::AFSC();
        ClickEntry(List(), 27);
        Frames::HideFrame(afsc);
        Choose(Frames::TIGTIS()->cboRank(), "MSgt");
        afsc->ToolbarButtonClick("Next");
        QTRY_VERIFY(Frames::Results()->isVisible());
        QCOMPARE(Frames::Results()->lblAFSC()->text(), QString("1T1X1"));
        QCOMPARE(Boxes().mid(0, 2), (QStringList{"358.33", "341.07"}));
    }

    // Any edit of the own cut-off by the user chooses it; the results count with it.
    void editingTheOwnCutOffChoosesIt_data()
    {
        QTest::addColumn<int>("before");   // the option chosen before the edit
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");     // the own cut-off after the edit
        QTest::addColumn<QString>("needed");
        for (int before : {0, 1}) {
            const QByteArray from = before == 0 ? "1997, " : "1996, ";
            QTest::newRow(from + "typed") << before << "type" << "350" << "75.34";
            QTest::newRow(from + "pasted") << before << "paste" << "350" << "75.34";
            QTest::newRow(from + "deleted") << before << "delete" << "" << kNoCutOff;
            QTest::newRow(from + "backspace") << before << "backspace" << "" << kNoCutOff;
            QTest::newRow(from + "cut") << before << "cut" << "" << kNoCutOff;
            QTest::newRow(from + "one digit added") << before << "append" << "03" << "-98.16";
            QTest::newRow(from + "dropped") << before << "drop" << "3500" << "1650.34";
        }
    }
    void editingTheOwnCutOffChoosesIt()
    {
        QFETCH(int, before);
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, needed);
        Open("TSgt");
        QTest::mouseClick(Option(before), Qt::LeftButton);
        QVERIFY(Option(before)->isChecked());
        QLineEdit* own = CutOff(2);
        own->setFocus();
        if (edit == "type") {
            TypeOwnCutOff("350");
        } else if (edit == "paste") {
            PasteOwnCutOff("350");
        } else if (edit == "delete" || edit == "backspace" || edit == "cut") {
            own->selectAll();
            if (edit == "cut")
                QTest::keyClick(own, Qt::Key_X, Qt::ControlModifier);
            else
                QTest::keyClick(own, edit == "delete" ? Qt::Key_Delete : Qt::Key_Backspace);
        } else if (edit == "append") {
            QTest::keyClick(own, Qt::Key_End);
            QTest::keyClicks(own, "3");
        } else if (edit == "drop") {
            QMimeData data;
            data.setText("350");
            const QPoint at(2, own->height() / 2);   // before the "0"
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(own, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(own, &drop);
        }
        QCOMPARE(own->text(), text);
        QVERIFY(Option(2)->isChecked());
        QVERIFY(!Option(0)->isChecked() && !Option(1)->isChecked());
        const QStringList scores = ScoresNeeded();
        QCOMPARE(scores, (QStringList{"199.33", needed, needed}));
    }

    // Texts the program writes choose nothing; another option chosen after an edit counts,
    // and a further edit chooses the own cut-off again.
    void theChoiceAfterAnEdit()
    {
        Open("TSgt");
        QVERIFY(Option(0)->isChecked());   // the load wrote "0" into the own cut-off
        CutOff(2)->setText("350");
        QVERIFY(Option(0)->isChecked());
        TypeOwnCutOff("349.33");
        QVERIFY(Option(2)->isChecked());
        QTest::mouseClick(Option(1), Qt::LeftButton);   // the 1996 cut-off of 00XXX, 281.68
        QVERIFY(Option(1)->isChecked() && !Option(2)->isChecked());
        QCOMPARE(NeededAndBack(), QString("41.18"));
        QCOMPARE(CutOff(2)->text(), QString("349.33"));
        QVERIFY(Option(1)->isChecked());
        QTest::keyClick(CutOff(2), Qt::Key_Backspace);   // 349.3
        QVERIFY(Option(2)->isChecked());
        QCOMPARE(NeededAndBack(), QString("74.99"));
        Option(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Option(2), Qt::Key_Left);        // the arrows still move the choice
        QVERIFY(Option(0)->isChecked());
        QCOMPARE(NeededAndBack(), QString("78.64"));
    }

    // The own cut-off counts as the number shown: invisible leading characters are skipped,
    // the locale's decimal separator (a comma, the Arabic one) is the point, and the locale's
    // own digits are digits.
    // A score needed too wide for the results' boxes is never cut to another figure: the
    // box's ink keeps off both its inner edges, and it draws the whole figure in smaller
    // type or, too wide even then, its head followed by an ellipsis. A screen reader reads
    // the whole figure, and the sheet holds it.
    void wideFiguresNotCut_data()
    {
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<bool>("whole");   // shown whole, in smaller type
        QTest::newRow("15 digits") << "99999999999999" << true;
        QTest::newRow("400 digits") << "1" + QString(400, '0') << false;
    }
    void wideFiguresNotCut()
    {
        QFETCH(QString, cutOff);
        QFETCH(bool, whole);
        Open("SSgt");
        QVERIFY(SetFactors("45.50", "30.17", "135.00", "7"));
        PasteOwnCutOff(cutOff);
        FrmResults* results = Next();
        QVERIFY(results);
        QTRY_VERIFY(results->isVisible());
        for (QLabel* label : {results->lblPFE(), results->lblSKT()}) {
            const QString figure = label->text();
            QVERIFY2(figure.size() >= 17, qPrintable(figure));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Value), figure);

            const QImage image = label->grab().toImage();
            const QRect inside = label->contentsRect();
            int left = inside.right() + 1;
            int right = inside.left() - 1;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 160) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            QVERIFY2(left > inside.left() && right < inside.right() && left < right,
                     qPrintable(QString("%1: ink from %2 to %3 inside %4 to %5")
                                    .arg(label->objectName()).arg(left).arg(right).arg(inside.left()).arg(inside.right())));

            auto* box = dynamic_cast<FigureLabel*>(label);
            QVERIFY(box);
            const FigureLabel::Shown shown = box->ShownFigure();
            if (whole) {
                QCOMPARE(shown.text, figure);
                QVERIFY(QFontMetricsF(shown.font).horizontalAdvance(figure) <= inside.width());
            } else {
                QVERIFY2(shown.text.endsWith(QChar(0x2026)) && figure.startsWith(shown.text.chopped(1)) &&
                             shown.text.size() > 4,
                         qPrintable(shown.text));
            }
            QCOMPARE(SheetValue(results->Sheet(), qPrintable(label->objectName())), figure);
        }
    }

    void ownCutOffReadsAsShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("typed");   // typed key by key, else pasted
        QTest::addColumn<QString>("needed");
        const struct {
            const char* name;
            char32_t c;
        } invisible[] = {{"no-break space", 0x00A0}, {"figure space", 0x2007},          {"thin space", 0x2009},
                         {"narrow no-break space", 0x202F}, {"zero-width space", 0x200B}, {"word joiner", 0x2060},
                         {"byte order mark", 0xFEFF},       {"ideographic space", 0x3000}};
        for (const auto& c : invisible)
            QTest::addRow("%s", c.name) << Char(c.c) + "317.27" << "en_US" << false << "49.80";
        QTest::newRow("several, with blanks") << QString::fromUtf8("\u00a0 \u200b\ufeff317.27") << "en_US" << false
                                              << "49.80";
        QTest::newRow("only invisible characters") << QString::fromUtf8("\u00a0\u200b") << "en_US" << false
                                                   << kNoCutOff;
        QTest::newRow("comma, de_DE, typed") << "317,27" << "de_DE" << true << "49.80";
        QTest::newRow("comma, de_DE, pasted") << "317,27" << "de_DE" << false << "49.80";
        QTest::newRow("point, de_DE") << "317.27" << "de_DE" << true << "49.80";
        QTest::newRow("comma behind a no-break space, de_DE") << QString::fromUtf8("\u00a0317,27") << "de_DE"
                                                              << false << "49.80";
        QTest::newRow("comma, en_US") << "317,27" << "en_US" << true << "49.66";
        QTest::newRow("comma, fr_FR") << "317,27" << "fr_FR" << true << "49.80";
        QTest::newRow("comma, en_GB") << "317,27" << "en_GB" << true << "49.66";
        // Where the separator is the Arabic one and the digits are the locale's own.
        const QString arabicSeparator = QString::fromUtf8("317\u066b27");
        const QString arabicIndic = QString::fromUtf8("\u0663\u0661\u0667\u066b\u0662\u0667");
        const QString persian = QString::fromUtf8("\u06f3\u06f1\u06f7\u066b\u06f2\u06f7");
        QTest::newRow("Arabic separator, ar_EG, typed") << arabicSeparator << "ar_EG" << true << "49.80";
        QTest::newRow("Arabic-Indic digits, ar_EG, typed") << arabicIndic << "ar_EG" << true << "49.80";
        QTest::newRow("Arabic-Indic digits, ar_EG, pasted") << arabicIndic << "ar_EG" << false << "49.80";
        QTest::newRow("point, ar_EG") << "317.27" << "ar_EG" << true << "49.80";
        QTest::newRow("Arabic separator, fa_IR") << arabicSeparator << "fa_IR" << true << "49.80";
        QTest::newRow("Persian digits, fa_IR, typed") << persian << "fa_IR" << true << "49.80";
        QTest::newRow("Persian digits, fa_IR, pasted") << persian << "fa_IR" << false << "49.80";
        // Digits of every script, the Arabic separator and the minus sign U+2212 count in every
        // locale; invisible marks count nowhere in the number.
        QTest::newRow("Persian digits, ar_EG") << persian << "ar_EG" << false << "49.80";
        QTest::newRow("Arabic-Indic digits, en_US") << arabicIndic << "en_US" << false << "49.80";
        QTest::newRow("Arabic-Indic digits, fa_IR") << arabicIndic << "fa_IR" << false << "49.80";
        QTest::newRow("Arabic separator, en_US") << arabicSeparator << "en_US" << true << "49.80";
        QTest::newRow("right-to-left mark inside, en_US") << QString::fromUtf8("317\u200f.27") << "en_US" << false
                                                          << "49.80";
        QTest::newRow("right-to-left mark inside, fa_IR") << QString::fromUtf8("317\u200f.27") << "fa_IR" << false
                                                          << "49.80";
        QTest::newRow("minus sign, en_US") << QString::fromUtf8("\u2212317.27") << "en_US" << false << "-267.47";
        QTest::newRow("minus sign, sv_SE") << QString::fromUtf8("\u2212317,27") << "sv_SE" << false << "-267.47";
    }
    void ownCutOffReadsAsShown()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, typed);
        QFETCH(QString, needed);
        QLocale::setDefault(QLocale(locale));
        Open("SSgt");
        QVERIFY(SetFactors("45.50", "30.17", "135.00", "7"));
        if (typed)
            TypeOwnCutOff(text);
        else
            PasteOwnCutOff(text);
        QCOMPARE(CutOff(2)->text(), text);   // shown as it came
        QVERIFY(Option(2)->isChecked());
        FrmResults* results = Next();
        QVERIFY(results);
        QCOMPARE(results->lblTotal()->text(), QString("217.67"));
        QCOMPARE(results->lblPFE()->text(), needed);
        QCOMPARE(results->lblSKT()->text(), needed);
        QCOMPARE(results->lblTIS()->text(), QString("30.17"));   // the points texts read as always
        // The sheet tells the figure counted with: read back, it gives the same score needed.
        const SheetTexts sheet = results->Sheet();
        QCOMPARE(sheet.cutOffChoice, 2);
        if (needed != kNoCutOff)
            QCOMPARE(FormatPoints((TextToNumber(sheet.cutOff) - (7.0 + 135.0 + 45.5 + 30.17)) / 2), needed);
        else
            QCOMPARE(sheet.cutOff, QString("0"));
    }

    // The own cut-off holds 1,000 characters: a paste of two million is cut there at once.
    void hugePasteIsCut_data()
    {
        QTest::addColumn<bool>("throughClipboard");   // else QLineEdit::insert
        QTest::newRow("Ctrl+V") << true;
        QTest::newRow("insert") << false;
    }
    void hugePasteIsCut()
    {
        QFETCH(bool, throughClipboard);
        Open("SSgt");
        QVERIFY(SetFactors("45.50", "30.17", "135.00", "7"));
        QLineEdit* own = CutOff(2);
        const QString huge = QString::fromUtf8("\u00a0317.27") + QString(2'000'000, QLatin1Char('9'));
        QElapsedTimer timer;
        timer.start();
        if (throughClipboard) {
            PasteOwnCutOff(huge);
        } else {
            own->setFocus();
            own->selectAll();
            own->insert(huge);
        }
        QCoreApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        qInfo("2,000,000 characters in %lld ms", elapsed);
        // A few milliseconds; kept whole, the same paste takes most of a second here.
        QVERIFY2(elapsed < 500, qPrintable(QString::number(elapsed)));
        QCOMPARE(own->text().size(), 1000);
        QCOMPARE(own->text(), huge.left(1000));
        QCOMPARE(own->maxLength(), 1000);
        QVERIFY(Option(2)->isChecked());
        QTest::keyClick(own, Qt::Key_End);
        QTest::keyClicks(own, "12");   // a full box takes no more
        QCOMPARE(own->text(), huge.left(1000));
        // The first 1,000 characters count: 317.27 and 993 nines, which is 317.28 held just
        // below it, so (317.28 - 217.67) / 2 stays below 49.805.
        FrmResults* results = Next();
        QVERIFY(results);
        QCOMPARE(results->lblPFE()->text(), QString("49.80"));
    }
};

QTEST_MAIN(TestCutOffInForce)
#include "tst_frmafsc_cutoff.moc"
