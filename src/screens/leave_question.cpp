/*
 * Collects kinds of unsaved work as flags and words them as one Russian exit question.
 * UnsavedWork::add only sets flags, so repeated changes of a kind count once. LeaveQuestion turns
 * the flags into phrases in a fixed order, joins them through Listed and puts the opening chosen
 * by albumMade in front.
 */
#include "screens/leave_question.h"

#include <QStringList>

void UnsavedWork::add(WorkKind kind) {
    switch (kind) {
    case WorkKind::Texts:
        texts = true;
        break;
    case WorkKind::Order:
        order = true;
        break;
    case WorkKind::Colour:
        colour = true;
        break;
    case WorkKind::Description:
        description = true;
        break;
    }
}

namespace {

// "А", "А и Б", "А, Б и В", begun with a capital letter.
QString Listed(const QStringList& items) {
    // value(0) gives an empty string for an empty list, where last() would be invalid.
    QString text = items.size() < 2 ? items.value(0)
                                    : items.first(items.size() - 1).join(QStringLiteral(", ")) +
                                          QStringLiteral(" и ") + items.last();
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString LeaveQuestion(const UnsavedWork& work, const QString& albumTitle) {
    QStringList lost;
    if (work.texts)
        lost << QStringLiteral("введённые названия и комментарии");
    if (work.order)
        lost << QStringLiteral("новый порядок фотографий");
    if (work.colour)
        lost << QStringLiteral("выбранный цвет");
    if (work.description)
        lost << QStringLiteral("описание альбома");
    // The verb is singular only for one phrase other than the texts, which is itself plural: order
    // alone takes "пропадёт", texts alone or order with colour "пропадут".
    const QString what =
        Listed(lost) + (lost.size() == 1 && !work.texts ? QStringLiteral(" пропадёт.")
                                                        : QStringLiteral(" пропадут."));
    if (work.albumMade)
        return QStringLiteral("Альбом «%1» создан, но изменения после этого в него не вошли. "
                              "Выйти без них? ")
                   .arg(albumTitle) +
               what;
    return QStringLiteral("Выйти без создания альбома? ") + what;
}
