#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

// Finds a control by its object name anywhere below `root`; fails the test when missing.
template <class T>
T* child(QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
}

template <class T>
T* child(QObject* root, const char* name) {
    return child<T>(root, QString::fromLatin1(name));
}

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

// A window's font against the design's family list: the families this desktop has, in the
// design's order (all of the list where it has none), and the same face the whole list draws.
inline void expectDrawnAsDesigned(const QFont& shown, const QStringList& design) {
    QStringList installed;
    for (const QString& family : design)
        if (QFontDatabase::hasFamily(family)) installed << family;
    EXPECT_EQ(shown.families(), installed.isEmpty() ? design : installed);
    QFont asDesigned = shown;
    asDesigned.setFamilies(design);
    EXPECT_EQ(QFontInfo(shown).family(), QFontInfo(asDesigned).family());
}
