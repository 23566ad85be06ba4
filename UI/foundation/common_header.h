#pragma once
// The constants every painting source of the client shares: the dark theme's 109 colours, the
// characters a file name may not hold and the names of the playback speeds. The style sheet
// styles the widgets; these serve the code that paints or colours items itself. Each colour is
// listed with its palette entry and value, which is how the painters name them.

#include <QColor>
#include <QString>

// ---- Table rows (entries 1-3, 7, 8) and tree items (4-6) ----
inline const QColor g_clrRowCurrent(0x4F, 0x63, 0x81);   // 1  #4F6381 the view's current row
inline const QColor g_clrRowHover(0x5A, 0x70, 0x91);     // 2  #5A7091 the row under the mouse
inline const QColor g_clrRowNormal(0x40, 0x4D, 0x61);    // 3  #404D61 every other row
inline const QColor g_clrItemSelected(0x33, 0x9C, 0xFF); // 4  #339CFF selected tree item
inline const QColor g_clrItemHover(0x4C, 0xAF, 0xFF);    // 5  #4CAFFF tree item under the mouse
inline const QColor g_clrItemNormal(0x25, 0x2F, 0x3F);   // 6  #252F3F every other tree item
inline const QColor g_clrText(0xFF, 0xFF, 0xFF);         // 7  #FFFFFF text of rows and items
inline const QColor g_clrTextOffline(0x93, 0x9F, 0xB1);  // 8  #939FB1 text of a row whose device is offline

// ---- Calendar day grid (entries 9-14) ----
inline const QColor g_clrCalOtherMonthDay(0xC8, 0xC8, 0xC8); // 9  #C8C8C8 day of the previous or next month
inline const QColor g_clrCalMonthDay(0xFF, 0xFF, 0xFF);      // 10 #FFFFFF day of the month shown
inline const QColor g_clrCalSelectedFrame(0xFF, 0xB9, 0x4B); // 11 #FFB94B frame of the selected day
inline const QColor g_clrCalCellBk(0x19, 0x24, 0x33);        // 12 #192433 cell background
inline const QColor g_clrCalMarkStatus1(0xC3, 0x33, 0x33);   // 13 #C33333 mark of a day with status 1
inline const QColor g_clrCalMarkStatus2(0x33, 0x9C, 0xFF);   // 14 #339CFF mark of a day with status 2

// ---- TV-wall canvas (entries 15-26) and pane grid (17) ----
inline const QColor g_clrWallCanvas15(0x64, 0x64, 0x64); // 15 #646464
inline const QColor g_clrWallCanvas16(0x1B, 0x27, 0x38); // 16 #1B2738
inline const QColor g_clrWallPaneGrid(0x00, 0x00, 0x00); // 17 #000000 the pane grid
inline const QColor g_clrWallCanvas18(0x00, 0x00, 0x00); // 18 #000000
inline const QColor g_clrWallCanvas19(0x37, 0x44, 0x57); // 19 #374457
inline const QColor g_clrWallCanvas20(0x00, 0x00, 0x00); // 20 #000000
inline const QColor g_clrWallCanvas21(0x6F, 0x7B, 0x8C); // 21 #6F7B8C
inline const QColor g_clrWallCanvas22(0xFF, 0xFF, 0xFF); // 22 #FFFFFF
inline const QColor g_clrWallCanvas23(0xFF, 0xFF, 0xFF); // 23 #FFFFFF
inline const QColor g_clrWallCanvas24(0x23, 0x3F, 0x62); // 24 #233F62
inline const QColor g_clrWallCanvas25(0x00, 0x00, 0x00); // 25 #000000
inline const QColor g_clrWallCanvas26(0x00, 0x00, 0x00); // 26 #000000

// ---- Playback timeline: hour ruler (entries 27-32) ----
inline const QColor g_clrRulerScale(0x5E, 0x6A, 0x7A);      // 27 #5E6A7A scale lines and labels
inline const QColor g_clrRulerLabel(0x5E, 0x6A, 0x7A);      // 28 #5E6A7A
inline const QColor g_clrRulerBk(0x26, 0x30, 0x40);         // 29 #263040 section background
inline const QColor g_clrRulerReserved30(0x26, 0x30, 0x40); // 30 #263040 (not read)
inline const QColor g_clrRulerTipText(0x00, 0x00, 0x00);    // 31 #000000 tip and lock remark text
inline const QColor g_clrRulerTipBox(0xFF, 0xD4, 0x93);     // 32 #FFD493 lock remark box

// ---- Playback timeline: record bars (entries 33-51) ----
inline const QColor g_clrRecordVca(0x7A, 0x5A, 0xE0);         // 33 #7A5AE0 VCA recording
inline const QColor g_clrRecordNormal(0x4D, 0x97, 0xE4);      // 34 #4D97E4 normal recording
inline const QColor g_clrRecordReserved35(0x4D, 0x97, 0xE4);  // 35 #4D97E4 (not read)
inline const QColor g_clrRecordGap(0x26, 0x30, 0x40);         // 36 #263040 gap between rows
inline const QColor g_clrRecordEvent(0xC3, 0x33, 0x33);       // 37 #C33333 event recording
inline const QColor g_clrRecordReserved38(0xC3, 0x33, 0x33);  // 38 #C33333 (not read)
inline const QColor g_clrRecordSmart(0x8B, 0xD8, 0x6D);       // 39 #8BD86D smart recording
inline const QColor g_clrRecordPlayLine(0xFF, 0xB9, 0x4B);    // 40 #FFB94B play position and time tip
inline const QColor g_clrRecordReserved41(0xFF, 0xB9, 0x4B);  // 41 #FFB94B (not read)
inline const QColor g_clrRecordLockFrame(0xFF, 0x66, 0x00);   // 42 #FF6600 outline of a locked span
inline const QColor g_clrRecordTagFill(0x0A, 0x7E, 0xA2);     // 43 #0A7EA2 tag span
inline const QColor g_clrRecordBarGap(0x26, 0x30, 0x40);      // 44 #263040
inline const QColor g_clrRecordPlayRowBk(0x0F, 0x17, 0x21);   // 45 #0F1721 background of the playing row
inline const QColor g_clrRecordRowBk(0x15, 0x21, 0x32);       // 46 #152132 background of the other rows
inline const QColor g_clrRecordPlayRowLine(0x08, 0x08, 0x08); // 47 #080808 top line of the playing row
inline const QColor g_clrRecordRowLine(0x0C, 0x0C, 0x0C);     // 48 #0C0C0C top line of the other rows
inline const QColor g_clrRecordReserved49(0x0C, 0x0C, 0x0C);  // 49 #0C0C0C (not read)
inline const QColor g_clrRecordTagLine(0xFF, 0xFF, 0xFF);     // 50 #FFFFFF tag time
inline const QColor g_clrRecordLockFill(0xFF, 0x00, 0x00);    // 51 #FF0000 locked span, tag outline

// ---- E-map (entries 52-54) ----
inline const QColor g_clrEmapThumbFrame(0xF7, 0xFF, 0x57); // 52 #F7FF57 overview thumbnail
inline const QColor g_clrEmapThumbBk(0xC0, 0xC0, 0xC0);    // 53 Qt::lightGray #C0C0C0
inline const QColor g_clrEmapCanvasBk(0x34, 0x42, 0x57);   // 54 #344257 map canvas

// ---- Passenger-flow charts (entries 55-63); 59 is the palette's only transparent colour ----
inline const QColor g_clrFlowChart55(0x7E, 0xC0, 0x36); // 55 #7EC036
inline const QColor g_clrFlowChart56(0xFF, 0xB9, 0x4B); // 56 #FFB94B
inline const QColor g_clrFlowChart57(0xFF, 0xFF, 0xFF); // 57 #FFFFFF
inline const QColor g_clrFlowChart58(0x93, 0x9F, 0xB1); // 58 #939FB1
inline const QColor g_clrFlowChartClear(0, 0, 0, 0);    // 59 transparent
inline const QColor g_clrFlowChart60(0x43, 0x8D, 0xE0); // 60 #438DE0
inline const QColor g_clrFlowChart61(0x34, 0x42, 0x57); // 61 #344257
inline const QColor g_clrFlowChart62(0x34, 0x42, 0x57); // 62 #344257
inline const QColor g_clrFlowChart63(0x26, 0x30, 0x40); // 63 #263040

// ---- Playback file and tag lists (entries 64-72, 90, 91) ----
inline const QColor g_clrFileListSelected(0x35, 0x97, 0xE8); // 64 #3597E8 selected node's inner rectangle
inline const QColor g_clrFileListFrame(0x81, 0xA2, 0xC9);    // 65 #81A2C9 selected or hovered node's frame
inline const QColor g_clrFileList66(0x81, 0xA2, 0xC9);       // 66 #81A2C9
inline const QColor g_clrFileListType8(0x29, 0x3A, 0x4C);    // 67 #293A4C node of type 8
inline const QColor g_clrFileListBk(0x0F, 0x17, 0x21);       // 68 #0F1721 any other node
inline const QColor g_clrFileList69(0x0F, 0x17, 0x21);       // 69 #0F1721
inline const QColor g_clrFileList70(0x29, 0x3A, 0x4C);       // 70 #293A4C
inline const QColor g_clrFileListType1(0x28, 0x28, 0x28);    // 71 #282828 node of type 1
inline const QColor g_clrFileListText(0x93, 0xA0, 0xB1);     // 72 #93A0B1 text

// ---- Customer service, cloud sharing, picture panels (entries 73-75) ----
inline const QColor g_clrServiceLine(0xEE, 0xEE, 0xEE); // 73 #EEEEEE customer-service dialog
inline const QColor g_clrReserved74(0xEE, 0xEE, 0xEE);  // 74 #EEEEEE (not read)
inline const QColor g_clrShareRecord(0x33, 0x66, 0xCC); // 75 #3366CC cloud sharing records

// ---- Disk-distribution bars of the device pages (entries 76-79) ----
inline const QColor g_clrDiskUsed(0xFF, 0x00, 0x00);      // 76 #FF0000
inline const QColor g_clrDiskAdded(0x00, 0xFF, 0x00);     // 77 #00FF00
inline const QColor g_clrDiskFree(0xE1, 0xE1, 0xE1);      // 78 #E1E1E1
inline const QColor g_clrDiskAllocated(0x00, 0x00, 0xFF); // 79 #0000FF
inline const QColor g_clrReserved80(0xE1, 0xE1, 0xE1);    // 80 #E1E1E1 (not read)

// ---- Playback file tree (entries 81-85) and its header (86-88) ----
inline const QColor g_clrFileTreeSelected(0xB6, 0xD9, 0xE9);   // 81 #B6D9E9 selected row
inline const QColor g_clrFileTreeHover(0xD4, 0xEA, 0xF4);      // 82 #D4EAF4 row under the mouse
inline const QColor g_clrFileTreeBk(0xF4, 0xF5, 0xF7);         // 83 #F4F5F7 other rows
inline const QColor g_clrFileTreeLine(0xD5, 0xD9, 0xDC);       // 84 #D5D9DC line under a row
inline const QColor g_clrFileTreeText(0x00, 0x00, 0x00);       // 85 #000000 text
inline const QColor g_clrFileHeaderBk(0xDC, 0xE1, 0xE4);       // 86 #DCE1E4 header background
inline const QColor g_clrFileHeaderText(0x3F, 0x44, 0x47);     // 87 #3F4447 header titles
inline const QColor g_clrFileHeaderLine(0xB2, 0xB6, 0xB9);     // 88 #B2B6B9 line under a header section
inline const QColor g_clrReserved89(0xB2, 0xB6, 0xB9);         // 89 #B2B6B9 (not read)
inline const QColor g_clrFileListStatusText(0xC9, 0xE2, 0xFE); // 90 #C9E2FE text beside a status icon
inline const QColor g_clrFileListDimText(0x99, 0x99, 0x99);    // 91 #999999 label of an inactive source

// ---- Recording-plan grid and its hour header (entries 92-95) ----
inline const QColor g_clrPlanGridLine(0x4D, 0x57, 0x66); // 92 #4D5766
inline const QColor g_clrPlanText(0xFF, 0xFF, 0xFF);     // 93 #FFFFFF
inline const QColor g_clrPlanBk(0x15, 0x21, 0x32);       // 94 #152132
inline const QColor g_clrPlanSpan(0x8A, 0xC9, 0xE5);     // 95 #8AC9E5
inline const QColor g_clrReserved96(0x15, 0x21, 0x32);   // 96 #152132 (not read)
inline const QColor g_clrReserved97(0x4D, 0x57, 0x66);   // 97 #4D5766 (not read)
inline const QColor g_clrReserved98(0x8A, 0xC9, 0xE5);   // 98 #8AC9E5 (not read)

// ---- Download and task rows (entries 99, 101) ----
inline const QColor g_clrTaskRowLine(0xB6, 0xBA, 0xBD); // 99  #B6BABD line under a download row
inline const QColor g_clrReserved100(0xB6, 0xBA, 0xBD); // 100 #B6BABD (not read)
inline const QColor g_clrTaskRowBk(0x19, 0x24, 0x33);   // 101 #192433 task row background
inline const QColor g_clrReserved102(0x19, 0x24, 0x33); // 102 #192433 (not read)
inline const QColor g_clrReserved103(0x26, 0x30, 0x40); // 103 #263040 (not read)
inline const QColor g_clrReserved104(0x0F, 0x17, 0x21); // 104 #0F1721 (not read)

// ---- Picture panels (105), cell lines (106), virtual LEDs (107), face records (108) ----
inline const QColor g_clrPictureBk(0x0F, 0x17, 0x21);       // 105 #0F1721 alarm and playback picture panels
inline const QColor g_clrCellLine(0x26, 0x30, 0x40);        // 106 #263040 line along the bottom of a table cell
inline const QColor g_clrVirtualLed(0x3E, 0x3E, 0x3E);      // 107 #3E3E3E virtual-LED list
inline const QColor g_clrFacePictureMark(0xFF, 0x00, 0x00); // 108 #FF0000 face record pictures
inline const QColor g_clrReserved109(0x3E, 0x3E, 0x3E);     // 109 #3E3E3E (not read)

// The nine characters a file name may not hold: backslash, slash, colon, asterisk, question
// mark, double quote, less-than, greater-than and vertical bar.
inline const QString g_strInvalidFileNameChars = QStringLiteral("\\/:*?\"<>|");

// Playback speed sliders, positions 0 to 11 from fastest backward to fastest forward.
inline const QString g_strSpeedNames[12] = {QStringLiteral("-16"), QStringLiteral("-8"), QStringLiteral("-4"),
                                            QStringLiteral("-2"),  QStringLiteral("-1"), QStringLiteral("1/4"),
                                            QStringLiteral("1/2"), QStringLiteral("1"),  QStringLiteral("2"),
                                            QStringLiteral("4"),   QStringLiteral("8"),  QStringLiteral("16")};
inline constexpr int g_nSpeedNameCount = 12;

// The five forward speeds of a video window's control bar and speed pop-up ("x" is appended
// where they are shown).
inline const QString g_strFastSpeedNames[5] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                               QStringLiteral("8"), QStringLiteral("16")};
inline constexpr int g_nFastSpeedNameCount = 5;
