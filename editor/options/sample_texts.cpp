/*
 * Supplies fixed example text in five languages, picked by a number, so that syntax colours can be
 * seen on lifelike code. The HTML page comes from html_page; the other four lists are built anew
 * at each call, one entry per line and without line breaks.
 */
#include "editor/options/sample_texts.h"

#include "editor/html_page.h"

// The case numbers must follow the scheme order: moving a case without its scheme would show, say,
// the CSS text under the SQL colours. A sixth scheme needs a case of its own, or its index 5 falls
// to the default.
QStringList optionSampleLines(int index) {
    switch (index) {
    case 0:
        return html_page::page();
    case 1:
        // Adjacent literals inside one QStringLiteral join into a single entry: the split eval
        // line ends up holding newindex.arguments[i+1] unbroken, and 19 source lines give 18
        // entries. The script is only text here; nothing in this function runs it.
        return {
            QStringLiteral("<Script Language=\"JavaScript\">"),
            QStringLiteral("  function newindex()"),
            QStringLiteral("    {for (var i=0; i< (newindex.arguments.length - 1); i+=2)"),
            QStringLiteral("     eval(newindex.arguments[i]+\".location='\"+newindex.arguments["
                           "i+1]+\"'\");"),
            QStringLiteral("     document.returnValue = false;}"),
            QStringLiteral("</Script>"),
            QStringLiteral("<Script Language=\"JavaScript1.2\">"),
            QStringLiteral("  function boom(n)"),
            QStringLiteral("  {if (window.top.moveBy)"),
            QStringLiteral("    {for (i = 10; i > 0; i--)"),
            QStringLiteral("    {for (j = n; j > 0; j--)"),
            QStringLiteral("    {window.top.moveBy(0,i);"),
            QStringLiteral("     window.top.moveBy(i,0);"),
            QStringLiteral("     window.top.moveBy(0,-i);"),
            QStringLiteral("     window.top.moveBy(-i,0);}}}}"),
            QStringLiteral("  function callJS(jsStr)"),
            QStringLiteral("  {return eval(jsStr)}"),
            QStringLiteral("</Script>"),
        };
    case 2:
        return {
            QStringLiteral("<%"),
            QStringLiteral("Public Function ()"),
            QStringLiteral("Set objADO = Server.CreateObject(\"ADODB.Connection\")"),
            QStringLiteral("Set objFSO = Server.CreateObject(\"Scripting.FileSystemObject\")"),
            QStringLiteral("Request.ServerVariables(\"\")"),
            QStringLiteral("End Function"),
            QStringLiteral("%>"),
        };
    case 3:
        // The comma after a closing parenthesis, not the end of a source line, ends an entry: the
        // Input rule takes three source lines but is one line of the sample, and the whole sheet
        // has 13.
        return {
            QStringLiteral("Body {font-family: verdana,tahoma,arial; font-size: 9pt; color: "
                           "#000000;}"),
            QStringLiteral("Td {font-family: verdana,tahoma,arial; font-size: 9pt; color: "
                           "#000000;}"),
            QStringLiteral("TextArea {border-style: solid; border-width: 1px; font-family: "
                           "verdana,tahoma,arial; color: #000000; font-size: 9pt;}"),
            QStringLiteral("Select {border-style: solid; border-width: 1px; font-family: "
                           "verdana,tahoma,arial; color: #000000; font-size: 9pt;}"),
            QStringLiteral("Input {border-style: solid; border-width: 1px; font-family: "
                           "verdana,tahoma,arial; color: #000000; background: #ffffff; "
                           "font-size: 9pt;}"),
            QStringLiteral("A:Link {color: #550000; text-decoration: underline;}"),
            QStringLiteral("A:Visited {color: #550000; text-decoration: underline;}"),
            QStringLiteral("A:Active {color: #550000; text-decoration: none;}"),
            QStringLiteral("A:Hover {color: #550000; text-decoration: none;}"),
            QStringLiteral("H1 {font-size: 22pt; color: #336699;}"),
            QStringLiteral("H2 {font-size: 18pt; color: #000055;}"),
            QStringLiteral("H3 {font-size: 16pt; color: #005500;}"),
            QStringLiteral("H4 {font-size: 13pt; color: #550000;}"),
        };
    case 4:
        return {
            QStringLiteral("CREATE table lessons ("),
            QStringLiteral("id int auto_increment primary key,"),
            QStringLiteral("title varchar(250),"),
            QStringLiteral("body mediumtext,"),
            QStringLiteral("pub_date datetime,"),
            QStringLiteral("enable enum('0', '1') default '1'"),
            QStringLiteral(");"),
        };
    default:
        // Any other index, negative ones included, gives an empty list rather than an error.
        return {};
    }
}
