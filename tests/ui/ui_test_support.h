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
