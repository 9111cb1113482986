#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

// Finds a control by its object name anywhere below `root`; fails the test when missing.
template <class T>
T* child(QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}
