/*
 * Builds one random text per call for a number box. HostileText draws a kind first, then fills the
 * text from TextPieces or character by character. Pick and Chance make all the draws from the
 * caller's generator, so equal generator states give equal texts, and adding or reordering a draw
 * changes what a seed yields.
 */
#include "hostiletext.h"

#include <QRandomGenerator>
#include <QStringList>

#include <iterator>

namespace {
int Pick(QRandomGenerator& rng, int n) { return n > 0 ? int(rng.bounded(n)) : 0; }
// Pick gives 0 to 99, so a percent of 30 is met by the draws 0 to 29.
bool Chance(QRandomGenerator& rng, int percent) { return Pick(rng, 100) < percent; }

// Pieces of what users type and paste into a number box.
const QStringList& TextPieces()
{
    static const QStringList pieces{
        "0", "350", "317.27", "-12.5", ".5", "-.75", " 42", "350abc", "1e308", "-0", ".", "-", "--5", "+5", "0x1F",
        "NaN", "inf", "-inf", "12,5", "1.2.3", "999999999999999999999", "-999999999999.99", "4.9e-324", "  ",
        QString::fromUtf8("\u0661\u0662\u0663"),         // Arabic-Indic digits
        QString::fromUtf8("\uff13\uff15\uff10"),         // full-width digits
        QString::fromUtf8("\u00dcn\u00efc\u00f8d\u00e9"), QString::fromUtf8("\u4e09\u767e\u4e94\u5341"),
        QString::fromUtf8("\U0001F396\uFE0F"), QString::fromUtf8("\u200b"), QString::fromUtf8("\u202e123"),
        QString::fromUtf8("\ufeff99"), QString::fromUtf8("e\u0301"), QString::fromUtf8("\u2028"),
        QString(QChar(0x0d)) + QChar(0x0a), QString(QChar(0x01)) + QChar(0x1b) + QChar(0x7f) + QChar(0x09),
    };
    return pieces;
}

} // namespace

QString HostileText(QRandomGenerator& rng, bool veryLong)
{
    const QStringList& pieces = TextPieces();
    QString text;
    // veryLong only adds the long kind to the draw: about one text in five is then long.
    switch (Pick(rng, veryLong ? 5 : 4)) {
    case 0:
        for (int i = 1 + Pick(rng, 4); i > 0; --i)
            text += pieces[Pick(rng, int(pieces.size()))];
        break;
    case 1: {
        // A number of 400 digits, sometimes negative or with decimals.
        if (Chance(rng, 30))
            text += '-';
        // A first digit of 1 to 9 makes the value at least 1e399, more than a double can hold.
        text += QChar('1' + Pick(rng, 9));
        for (int i = 1; i < 400; ++i)
            text += QChar('0' + Pick(rng, 10));
        if (Chance(rng, 50)) {
            text += '.';
            for (int i = 1 + Pick(rng, 20); i > 0; --i)
                text += QChar('0' + Pick(rng, 10));
        }
        break;
    }
    case 2:
        // About four in five are 0x00 to 0x1F, the others 0x7F to 0x9F.
        for (int i = 1 + Pick(rng, 20); i > 0; --i)
            text += QChar(Chance(rng, 80) ? Pick(rng, 0x20) : 0x7f + Pick(rng, 0x21));
        text += QString::number(Pick(rng, 400));
        break;
    case 3:
        for (int i = 1 + Pick(rng, 30); i > 0; --i) {
            static const int kBlocks[] = {0x00a0, 0x0370, 0x0400, 0x0660, 0x4e00, 0xff10, 0x2000};
            text += QChar(kBlocks[Pick(rng, int(std::size(kBlocks)))] + Pick(rng, 0x60));
        }
        break;
    default: {
        // Very long: pieces until some thousands of characters.
        const int length = 2000 + Pick(rng, 18000);
        // Pieces go in whole, so the text can end a little past length; no piece is empty, so the
        // loop ends.
        while (text.size() < length)
            text += pieces[Pick(rng, int(pieces.size()))];
        break;
    }
    }
    return text;
}

