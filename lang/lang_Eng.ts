<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<!-- The source texts are English: this file only has to exist for the language to be offered. -->
</TS>
