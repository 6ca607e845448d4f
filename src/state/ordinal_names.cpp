/*
 * Copies a fixed table of forty words into the caller's text slots as QString values. The table
 * counts from 0 and the slots from 1, and old content of the slots is overwritten.
 */
#include "state/ordinal_names.h"

namespace {

// The album's own spellings, kept exactly as users have always seen them
// (from 21 on the words are written together).
const char16_t* const Words[MaxPhotos] = {
    u"Первая",          u"Вторая",
    u"Третья",          u"Четвертая",
    u"Пятая",           u"Шестая",
    u"Седьмая",         u"Восьмая",
    u"Девятая",         u"Десятая",
    u"Одинадцатая",     u"Двенадцатая",
    u"Тринадцатая",     u"Четырнадцатая",
    u"Пятнадцатая",     u"Шестнадцатая",
    u"Семнадцатая",     u"Восемнадцатая",
    u"Девятнадцатая",   u"Двадцатая",
    u"Двадцатьпервая",  u"Двадцатьвторая",
    u"Двадцатьтретяя",  u"Двадцатьчетвертая",
    u"Двадцатьпятая",   u"Двадцатьшестая",
    u"Двадцатьседьмая", u"Двадцатьвосьмая",
    u"Двадцатьдевятая", u"Тридцатая",
    u"Тридцатьпервая",  u"Тридцатьвторая",
    u"Тридцатьтретяя",  u"Тридцатьчетвертая",
    u"Тридцатьпятая",   u"Тридцатьшестая",
    u"Тридцатьседьмая", u"Тридцатьвосьмая",
    u"Тридцатьдевятая", u"Сороковая",
};

} // namespace

void FillOrdinalNames(PhotoTexts& names) {
    names[0].clear();
    // Slot k takes Words[k - 1], so slot 1 gets the first word and slot 40 the last. The table
    // must keep MaxPhotos filled entries, because a null entry would give an empty name.
    for (int k = 1; k <= MaxPhotos; ++k)
        names[k] = QString::fromUtf16(Words[k - 1]);
}
