#pragma once

// The Alt-letters of a window, in whatever language it shows: each letter
// marks one control, so that the key reaches the control its caption
// names (two captions marking one letter leave the key to the first).
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The letter after a lone '&' of caption, lowercased; a null QChar when
// the caption marks none ("&&" shows an '&').
inline QChar mnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// The captions of window's own controls (those of windows of their own
// left out), hidden ones too: a control shown later takes its letter then.
inline QStringList marksOfWindow(const QWidget *window)
{
    QStringList captions;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window)
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            captions << button->text();
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy())
            captions << label->text();
        if (const auto *frame = qobject_cast<const QGroupBox *>(w))
            captions << frame->title();
        if (const auto *tabs = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
    }
    return captions;
}

// Each letter that more than one caption of window marks, with those
// captions: "a: Diese Quelle &ansehen | Demo &abspielen".
inline QStringList clashingMnemonics(const QWidget *window)
{
    QMap<QChar, QStringList> byLetter;
    for (const QString &caption : marksOfWindow(window))
        if (const QChar letter = mnemonicOf(caption); !letter.isNull())
            byLetter[letter] << caption;
    QStringList clashes;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QString(it.key()) + QStringLiteral(": ") + it.value().join(u" | ");
    return clashes;
}

// The clashes of every window shown, each with its window's name.
inline QStringList clashesInShownWindows()
{
    QStringList clashes;
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (const QString &clash : clashingMnemonics(top))
                clashes << top->objectName() + QStringLiteral(": ") + clash;
    return clashes;
}
