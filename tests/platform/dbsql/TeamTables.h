/*
 * Fills the database with rows chosen for their edge cases: Nulls beside empty texts, letters that
 * differ only in case, and references that lead nowhere. Tables are declared through table(), so
 * the catalog knows them, and the rows then go in as native SQL, which keeps the translator out of
 * the setup. Expected counts and values in the tests are worked out from these rows, so changing
 * or adding one can shift results in tests that seem unrelated.
 */
#pragma once
// A handful of team-database tables with a few rows, shaped like the program's own.
#include "SqlFixture.h"

namespace ks::db::sql::test {

class TeamTables : public SqlFixture {
protected:
    void SetUp() override
    {
        // Must come first: it opens the connection that the calls below use.
        SqlFixture::SetUp();
        table(QStringLiteral("TEAM"), {{"Team", dbLong}, {"TCode", dbText, 4}, {"Name", dbText, 30}, {"Region", dbText, 10}});
        // clang-format off
        table(QStringLiteral("ATHLETE"), {{"Athlete", dbLong, 0, "", true}, {"Last", dbText, 30}, {"First", dbText, 20}, {"Team", dbLong},
                                          {"Sex", dbText, 1}, {"Birth", dbDate}, {"Class", dbText, 2}, {"Inactive", dbBoolean},
                                          // clang-format on
                                          {"Group", dbText, 10}});
        table(QStringLiteral("MEET"), {{"Meet", dbLong}, {"MName", dbText, 45}, {"Start", dbDate}, {"MType", dbText, 1}});
        // clang-format off
        table(QStringLiteral("MTEVENT"), {{"MtEvent", dbLong, 0, "", true}, {"Meet", dbLong}, {"MtEv", dbInteger}, {"MtEvX", dbText, 1},
                                          {"Lo_Hi", dbInteger}, {"Event", dbLong}, {"Sex", dbText, 1}, {"Division", dbText, 6},
                                          {"I_R", dbText, 1, "\"I\""}, {"Ev_Spec", dbText, 10}, {"Session", dbByte, 0, "1"},
                                          {"Scored", dbBoolean, 0, "True"}});
        // Its fields stand in another order than MTEVENT's, and Fee does not exist there. Copying
        // between the two therefore shows whether values are matched by name and whether an
        // unknown field is refused.
        table(QStringLiteral("MTEVENTE"), {{"MtEvent", dbLong}, {"Event", dbLong}, {"Sex", dbText, 1}, {"Meet", dbLong}, {"MtEv", dbInteger},
                                           {"Division", dbText, 6}, {"Fee", dbSingle}});
        table(QStringLiteral("RESULT"), {{"Result", dbLong, 0, "", true}, {"Athlete", dbLong}, {"Team", dbLong}, {"Meet", dbLong},
                                         {"MtEvent", dbLong}, {"I_R", dbText, 1}, {"Wind", dbText, 6}, {"NT", dbByte}, {"Score", dbLong},
                                         {"Ev_Spec", dbText, 10}});
        // Export defaults to True in the catalog but to 0 in SQLite's declaration, so a -1 after
        // an INSERT that omits it can only come from the translation.
        table(QStringLiteral("COACHES"), {{"Coach", dbLong}, {"Team", dbLong}, {"CLast", dbText, 20}, {"Head", dbBoolean},
                                          {"Export", dbBoolean, 0, "True"}});
        table(QStringLiteral("RELAY"), {{"Relay", dbLong}, {"Meet", dbLong}, {"Team", dbLong}, {"Letter", dbText, 1}});
        table(QStringLiteral("ENTRY"), {{"Entry", dbLong}, {"Meet", dbLong}, {"Team", dbLong}, {"Athlete", dbLong}, {"MtEvent", dbLong},
                                        // clang-format on
                                        {"I_R", dbText, 1}});

        // There is no column list, so the values must follow the declared field order exactly.
        native(
            QStringLiteral("INSERT INTO TEAM VALUES (1,'AAA','Alpha','North'),(2,'bbb','Beta','South'),(3,'CC','Gamma',NULL)"));
        // Zoe's team 9 does not exist. Class holds numbers, a word, an empty text and a Null, and
        // Group holds both 'a' and 'A'. True is stored as -1, as in Ann's Inactive.
        native(QStringLiteral("INSERT INTO ATHLETE VALUES "
                              "(1,'Smith','John',1,'M','1999-03-14 00:00:00','7',0,'a'),"
                              "(2,'adams','Ann',1,'F','2000-01-02 00:00:00','12',-1,NULL),"
                              "(3,'Brown','Bob',2,'M',NULL,'sr',0,'B'),"
                              "(4,'O''Brien','Pat',2,'F','1899-12-30 00:00:00','',0,''),"
                              "(5,'Zed','Zoe',9,'F','1900-01-01 00:00:00',NULL,0,'A')"));
        native(QStringLiteral(
            "INSERT INTO MEET VALUES (1,'City Relays','2024-04-01 00:00:00','O'),(2,'GOALS 2021','1950-01-01 00:00:00','G'),"
            "(3,'Indoor Open','2024-01-15 00:00:00','I')"));
        // Event 4 is the only relay event ('R') and belongs to meet 2; the others are individual
        // events of meet 1. Ev_Spec is a text, Null and empty in turn.
        native(QStringLiteral(
            "INSERT INTO MTEVENT (MtEvent,Meet,MtEv,MtEvX,Lo_Hi,Event,Sex,Division,I_R,Ev_Spec,Session,Scored) VALUES "
            "(1,1,1,NULL,1112,100,'M','V',  'I','x',1,-1),"
            "(2,1,2,'A',1314,200,'F','V',  'I',NULL,1,-1),"
            "(3,1,3,NULL,1099,300,'M','JV','I','',2,0),"
            "(4,2,1,NULL,1112,100,'M','V',  'R',NULL,1,0)"));
        // Results 6 and 7 name athlete 7, who does not exist; they differ in I_R and event. Result
        // 5 has a Null team. Scores fall as the result numbers rise, so sorting by Score reverses
        // the rows.
        native(QStringLiteral("INSERT INTO RESULT (Result,Athlete,Team,Meet,MtEvent,I_R,Wind,NT,Score,Ev_Spec) VALUES "
                              "(1,1,1,1,1,'I','+1.5',2,100,NULL),(2,1,1,1,2,'I','2.1',0,90,'n'),(3,2,1,1,2,'I','2.0',2,80,NULL),"
                              "(4,3,2,1,3,'I',NULL,0,70,NULL),(5,3,NULL,1,3,'I','abc',0,60,NULL),(6,7,2,1,1,'I',NULL,0,50,NULL),"
                              "(7,7,2,1,4,'R',NULL,0,40,NULL)"));
        // Head and Export cover all four combinations of true and false.
        native(QStringLiteral("INSERT INTO COACHES VALUES (1,1,'Xu',0,0),(2,1,'Yang',-1,-1),(3,2,'Vu',0,-1),(4,2,'Wu',-1,0)"));
        native(QStringLiteral("INSERT INTO RELAY VALUES (10,1,1,'A'),(11,1,2,'B')"));
        // In the two 'R' rows the Athlete column holds a relay number, 10 or 11, matching RELAY;
        // in the 'I' rows it holds an athlete's.
        native(QStringLiteral(
            "INSERT INTO ENTRY VALUES (1,1,1,10,4,'R'),(2,1,2,11,4,'R'),(3,1,1,1,1,'I'),(4,1,1,1,2,'I'),(5,1,1,1,3,'I')"));
        native(QStringLiteral("INSERT INTO MTEVENTE VALUES "
                              "(1,100,'M',1,1,'V',12.35),(2,200,'F',1,2,'V',NULL),(3,300,'M',1,3,'JV',5),(4,100,'M',1,4,'V',0)"));
    }
};

} // namespace ks::db::sql::test
