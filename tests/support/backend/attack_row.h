#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"

// One row of a table of attacks on the backend: who calls, the request they send (a null
// body for none), and the status and refusal code the backend must answer with.
struct AttackRow {
    QString caller;
    QByteArray method;
    QString path;
    nlohmann::ordered_json body;
    int status = 0;
    QString code;

    // The table's columns, in the _data() function before its first row.
    static void addColumns()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<nlohmann::ordered_json>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
    }

    static void add(const char* name, const char* caller, const char* method, const char* path,
        const nlohmann::ordered_json& body, int status, const char* code)
    {
        QTest::newRow(name) << QString::fromUtf8(caller) << QByteArray(method) << QString::fromUtf8(path) << body
                            << status << QString::fromUtf8(code);
    }

    // The row of the test function running now.
    static AttackRow fetched()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(nlohmann::ordered_json, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        return {caller, method, path, body, status, code};
    }
};
