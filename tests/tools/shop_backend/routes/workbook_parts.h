#pragma once

#include <string>

// The parts of a workbook as an .xlsx file holds them, by default a small one whose first
// sheet has every kind of cell the reader takes: shared and inline strings, numbers, an
// empty cell, one without its place, rich text and escapes.
struct WorkbookParts {
    std::string workbook = R"(<workbook><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    std::string relations = R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
    std::string sheet = R"(<worksheet><sheetData>)"
                        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>brand</t></is></c></row>)"
                        R"(<row r="3"><c r="A3"><v>12.5</v></c><c r="B3"/><c t="inlineStr"><is><r><t>a</t></r>)"
                        R"(<r><t xml:space="preserve"> &amp; b</t></r></is></c></row>)"
                        R"(</sheetData></worksheet>)";
    std::string strings = R"(<sst><si><t>name</t></si><si><r><t>x</t></r><r><t>y</t></r></si></sst>)";

    // The parts zipped, as the file's bytes; empty when they cannot be.
    [[nodiscard]] std::string bytes() const;
};
