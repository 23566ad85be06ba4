<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FixtureForm</name>
    <message>
        <source>Fixture text</source>
        <translation>样例文字</translation>
    </message>
</context>
</TS>
