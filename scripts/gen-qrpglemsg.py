#!/usr/bin/env python3
"""Writes src/rpg/messages/qrpglemsg.toml, the RPG compile-message document that the program
carries, and checks the facts the RPG front end and the editor rely on: every identifier with its
severity, the texts and helps of the messages the front end raises, the `vars` declarations and
the variables each text and help uses. Run it after changing any text here; it refuses to write a
document that breaks a fact. `--check` only compares the document with what the script writes.

The texts of messages that the front end does not raise are short neutral descriptions written
for this program; their helps stay empty.
"""

import collections
import pathlib
import re
import sys

# Every identifier of the file, by severity.
IDS = {
    0: "RNF0607 RNF1524 RNF2318 RNF3530 RNF5152 RNF6011 RNF7031 RNF7057 RNF7066 RNF7086 RNF7089 RNF7099 "
       "RNF7150 RNF7341 RNF7342 RNF7350 RNF7602 RNS9304 RNS9305",
    10: "RNF0201 RNF3481 RNF3776 RNF7534 RNF7551",
    20: "RNF0202 RNF0231 RNF0263 RNF0267 RNF0280 RNF0289 RNF0301 RNF0305 RNF0306 RNF0307 RNF0308 RNF0312 "
        "RNF0316 RNF0317 RNF0331 RNF0341 RNF0342 RNF0345 RNF0362 RNF0364 RNF0365 RNF0369 RNF0371 RNF0381 "
        "RNF0503 RNF0504 RNF0507 RNF0510 RNF0512 RNF0528 RNF0530 RNF0533 RNF0556 RNF0571 RNF0574 RNF0579 "
        "RNF0580 RNF0581 RNF0587 RNF0592 RNF0599 RNF0603 RNF0604 RNF0609 RNF0612 RNF0614 RNF0618 RNF0623 "
        "RNF0633 RNF0752 RNF1008 RNF1301 RNF1302 RNF1303 RNF1304 RNF1306 RNF1311 RNF1317 RNF1324 RNF1331 "
        "RNF1502 RNF1506 RNF1519 RNF1520 RNF2003 RNF2006 RNF2007 RNF2013 RNF2016 RNF2079 RNF2370 RNF2372 "
        "RNF2403 RNF2407 RNF2416 RNF3302 RNF3304 RNF3308 RNF3312 RNF3313 RNF3315 RNF3322 RNF3323 RNF3327 "
        "RNF3333 RNF3349 RNF3401 RNF3402 RNF3415 RNF3422 RNF3430 RNF3431 RNF3450 RNF3452 RNF3459 RNF3467 "
        "RNF3504 RNF3520 RNF3545 RNF3551 RNF3556 RNF3557 RNF3558 RNF3559 RNF3561 RNF3564 RNF3568 RNF3571 "
        "RNF3575 RNF3576 RNF3588 RNF3596 RNF3599 RNF3601 RNF3703 RNF3704 RNF3713 RNF3716 RNF3740 RNF3744 "
        "RNF3746 RNF3747 RNF3753 RNF3756 RNF3757 RNF3760 RNF3767 RNF3813 RNF3901 RNF5002 RNF5006 RNF5007 "
        "RNF5010 RNF5044 RNF5048 RNF5049 RNF5051 RNF5054 RNF5094 RNF5116 RNF5248 RNF5249 RNF5250 RNF5270 "
        "RNF5294 RNF5296 RNF5377 RNF5412 RNF5501 RNF6003 RNF6005 RNF6028 RNF6029 RNF7404 RNF7419 RNF7567 "
        "RNF7585",
    30: "RNF0203 RNF0224 RNF0236 RNF0256 RNF0257 RNF0272 RNF0274 RNF0328 RNF0329 RNF0334 RNF0336 RNF0337 "
        "RNF0380 RNF0386 RNF0565 RNF0637 RNF0655 RNF0701 RNF0702 RNF0705 RNF0706 RNF0724 RNF0725 RNF0955 "
        "RNF1504 RNF1509 RNF2023 RNF2026 RNF2029 RNF3316 RNF3358 RNF3438 RNF3764 RNF3768 RNF3788 RNF3803 "
        "RNF3905 RNF4036 RNF5005 RNF5009 RNF5012 RNF5013 RNF5014 RNF5016 RNF5023 RNF5030 RNF5034 RNF5039 "
        "RNF5053 RNF5056 RNF5123 RNF5141 RNF5159 RNF5177 RNF5178 RNF5179 RNF5184 RNF5191 RNF5202 RNF5215 "
        "RNF5216 RNF5232 RNF5276 RNF5295 RNF5318 RNF5324 RNF5343 RNF5344 RNF5346 RNF5347 RNF5352 RNF5358 "
        "RNF5378 RNF5403 RNF5410 RNF5413 RNF5415 RNF5418 RNF5425 RNF5428 RNF5507 RNF5508 RNF6030 RNF7014 "
        "RNF7017 RNF7018 RNF7021 RNF7027 RNF7030 RNF7043 RNF7044 RNF7056 RNF7062 RNF7078 RNF7260 RNF7261 "
        "RNF7262 RNF7301 RNF7416 RNF7421 RNF7423 RNF7451 RNF7503 RNF7504 RNF7510 RNF7519 RNF7535 RNF7536 "
        "RNF7542 RNF7565 RNF7591",
    40: "RNF0024 RNF0273 RNF2109 RNF2120 RNF3511 RNF3523 RNF7023",
    50: "RNF0001 RNS9308 RNS9309 RNS9310 RNS9311",
}
SEV_COUNTS = {0: 19, 10: 5, 20: 157, 30: 111, 40: 7, 50: 5}

C50, C10, C2, C256, C8 = "*CHAR 50", "*CHAR 10", "*CHAR 2", "*CHAR 256", "*CHAR 8"
PAIR, TRIPLE, FIVE = (C10, C10), (C10, C10, C2), (C10, C10, C2, C8, C8)
# How many entries declare each list of variables.
VARS_COUNTS = {(C50,): 123, (C10,): 3, (C2,): 1, (C256,): 1, PAIR: 2, TRIPLE: 1, FIVE: 2}
HIGHEST_VARIABLE = 3

# The messages the front end raises: (text, help, vars). The texts are fixed; the helps say what
# was found, what the front end did and what to change.
RAISED = {
    # Directives and copy members
    "RNF0701": ("The condition of the directive is not valid.",
                "/IF and /ELSEIF take DEFINED(name) or NOT DEFINED(name). The condition counts as false, so the "
                "group's lines are skipped and a later /ELSEIF or /ELSE is tried. Write the condition in one of "
                "those two forms.", ()),
    "RNF0706": ("/ELSE, /ELSEIF or /ENDIF has no matching /IF.",
                "No /IF of the same source is open at this directive; a group opened in another member does not "
                "count. The directive is ignored. Remove it, or add the /IF that it belongs to in this source.", ()),
    "RNF0705": ("A conditional group has no /ENDIF.",
                "The source ends while the /IF on this line is still open. The group is closed at the end of the "
                "source. Add the /ENDIF where the group ends.", ()),
    "RNF0702": ("/DEFINE and /UNDEFINE need a condition name.",
                "The directive has no name after it, so nothing is defined or undefined. Write the condition "
                "name after the directive.", ()),
    "RNF0274": ("The directive is not recognized; it is ignored.",
                "A line with a slash in column 7 must hold one of the compiler directives. The line is skipped. "
                "Correct the directive's spelling, or move the text out of column 7.", ()),
    "RNF0272": ("The /COPY or /INCLUDE directive names no member; it is ignored.",
                "Nothing follows the directive, so nothing is copied. Name the member as file,member or "
                "library/file,member, or give the path of a stream file.", ()),
    "RNF0273": ("Copy member &1 cannot be opened; the directive is ignored.",
                "The editor could not supply &1, so its lines are not part of the program and the names it "
                "declares are unknown. Check the library, file and member names or the path, and that the "
                "source exists.", (C256,)),
    "RNF0024": ("Copy member &1 is already being copied, or copies nest too deep.",
                "&1 is already open in the chain of copies that leads to this directive, or the chain has reached "
                "its depth limit. The directive copies nothing. Remove the copy that loops back, or flatten the "
                "nesting.", (C50,)),
    # Source groups
    "RNF5501": ("Free-form specifications do not take a comment area.",
                "A free-form line holds text from column 81 on. The text there is read as a comment. Move comments "
                "to // comments within the line.", ()),
    "RNF5508": ("Something follows the end of the free-form statement.",
                "A new statement starts on the line where the previous statement ended with its semicolon. Both "
                "statements are read. Start each statement on a line of its own.", ()),
    "RNF5507": ("The free-form statement has no ending semicolon.",
                "The statement runs into a fixed-form line, a directive or the end of the source without a "
                "semicolon. The statement is read as if it ended there. Add the semicolon.", ()),
    "RNF0257": ("The specification type is out of sequence or not valid.",
                "The main source takes its specifications in the order control, then file and definition, then "
                "input, calculation and output, before any procedure; this one breaks that order or has no valid "
                "letter. The specification is ignored. Move it to its place, or correct the letter in column 6.", (C2,)),
    "RNF1502": ("The procedure has no end; one is assumed.",
                "A procedure begins here and no END-PROC or P E specification closes it before the next procedure "
                "or the end of the source. It is closed there. Add its end.", ()),
    "RNF1509": ("END-PROC has no procedure to end.",
                "An END-PROC, or a procedure specification with E in column 24, appears while no procedure is "
                "open. It ends nothing and is ignored. Remove it, or add the beginning of its procedure.", ()),
    # Lexer
    "RNF0201": ("&1 is not valid here.",
                "The character &1 cannot begin a name, a literal, an operator or any other part of a statement. "
                "It is skipped. Remove it, or put it inside a character literal.", (C10,)),
    "RNF0267": ("A character literal has no closing apostrophe; one is assumed.",
                "The literal runs to the end of the line without its closing apostrophe. It is read up to the end "
                "of the line. Add the apostrophe; write two apostrophes for one inside the literal.", ()),
    "RNF0301": ("A hexadecimal literal has no closing apostrophe; one is assumed.",
                "The X literal runs to the end of the line without its closing apostrophe. It is read up to the "
                "end of the line. Add the apostrophe after the last pair of digits.", ()),
    # Free-form declarations
    "RNF5358": ("&1 is not expected here.",
                "&1 cannot stand at this place of the statement, for example a declaration without its name or an "
                "operator where an operand belongs. The item, or the whole declaration, is ignored. Correct the "
                "statement.", (C50,)),
    "RNF3551": ("&1 has no group to end.",
                "No data structure, prototype, procedure interface or enumeration that &1 could close is open. "
                "The statement is ignored. Remove it, or add the beginning of its group.", (C50,)),
    "RNF3703": ("A subfield or parameter appears outside any structure, prototype or interface.",
                "Subfields and parameters belong inside a data structure, a prototype or a procedure interface. "
                "The definition is ignored. Move it into its group, or begin the group before it.", (C50,)),
    "RNF3556": ("The group has no &1; one is assumed.",
                "The group that starts here is not closed by &1 before another declaration or statement begins. "
                "It is closed there. Add &1 after the group's last member.", (C50,)),
    "RNF3401": ("The name is not valid; blanks are used.",
                "A name must begin with a letter or one of the characters that names may begin with. The member "
                "is defined without a name. Correct the name.", ()),
    "RNF0312": ("A right parenthesis is missing.",
                "A parenthesis that opens an argument list, a keyword argument or a grouped expression is not "
                "closed. The rest of the entry is read as far as it can be. Add the closing parenthesis.", ()),
    "RNF0607": ("The rest of the entry is skipped after the error.",
                "After the error reported just before this message, the remaining text of the entry cannot be "
                "read reliably and is skipped. Correct the first error; this message then goes away.", ()),
    "RNF3768": ("The procedure already has an interface; this one is ignored.",
                "A procedure takes one procedure interface, and an earlier one already stands in this procedure. "
                "The second interface and its parameters are ignored. Remove one of them.", ()),
    # Free-form operations
    "RNF5346": ("Operation &1 is not allowed in free form.",
                "&1 exists only in fixed-form calculations, or carries a relation suffix such as EQ that free "
                "form does not take. The statement is ignored. Use the free-form equivalent, for example IF with "
                "a comparison, or write the statement in fixed form.", (C10,)),
    "RNF5049": ("The extender is not one this operation takes; it is ignored.",
                "The letters in parentheses after the operation code include one that this operation does not "
                "accept. The operation is read without an extender. Remove the letter.", ()),
    "RNF5048": ("The operation extender is not valid; it is ignored.",
                "The parentheses after the operation code hold something other than extender letters. The "
                "operation is read without an extender. Write only the letters the operation takes.", ()),
    "RNF5377": ("The expression should end here.",
                "The statement is complete before this item, so the item and what follows it are not read; it is "
                "also reported for an operand too many and for arguments given to a built-in function that takes "
                "none. Remove the extra text, or add the operator that joins it.", ()),
    "RNF0633": ("A right parenthesis closes nothing; it is ignored.",
                "The statement has more closing than opening parentheses. The extra one is skipped. Remove it, or "
                "add the opening parenthesis it belongs to.", ()),
    "RNF0955": ("This item cannot be the target of an assignment.",
                "The statement has no operation code, so it is read as an assignment or as a call; here the "
                "expression is neither an assignment nor the name of a procedure to call. The statement is "
                "ignored. Add the operation code, an assignment, or call a procedure by its name.", ()),
    # Keywords
    "RNF0202": ("A parenthesis is missing.",
                "The parenthesis that opens the keyword's arguments is not closed. The arguments are read as far "
                "as they go. Add the closing parenthesis.", ()),
    # Fixed-form entries
    "RNF0263": ("A numeric entry is not right-aligned in its columns.",
                "The entry does not end in the last column of its field. It is read as written. Move it to the "
                "right so that its last digit stands in the field's last column.", ()),
    "RNF0609": ("The keyword is cut off at the end of the entry; it is ignored.",
                "The keyword area ends inside a keyword or inside its parentheses. The keyword is ignored. "
                "Continue the keyword on the next specification, or close it on this one.", ()),
    "RNF2016": ("Column 43 of a file specification must be blank.",
                "Column 43 lies between the device and the keywords and takes no entry. The entry is ignored. "
                "Blank the column; the keywords start in column 44.", ()),
    "RNF3304": ("The definition type is not valid; S is used.",
                "Columns 24 and 25 of a definition specification take C, DS, PI, PR or S, or stay blank for a "
                "subfield or parameter. The definition is read as a standalone field. Correct the entry.", (C50,)),
    "RNF0203": ("The operand of &1 is not valid.",
                "Column 24 of a procedure specification takes B, to begin a procedure, or E, to end it; &1 is "
                "neither. The specification is ignored. Write B or E.", (C50,)),
    "RNF6003": ("The output indicator entry is not valid; it is taken as blank.",
                "An output conditioning entry holds N or a blank, then an indicator such as 01 to 99, LR or a "
                "level, halt, function-key, overflow or external indicator. The entry is left out and the line is "
                "conditioned by the others. Correct the indicator.", ()),
    # Fixed-form calculations
    "RNF5006": ("Column 9 holds neither N nor a blank; a blank is assumed.",
                "Column 9 marks the conditioning indicator as negated with N. The indicator is used without "
                "negation. Write N or leave the column blank.", ()),
    "RNF5007": ("The conditioning indicator entry is not valid; it is taken as blank.",
                "Columns 10 and 11 take an indicator such as 01 to 99, LR, a level, halt, function-key, overflow "
                "or external indicator. The calculation is read without this condition. Correct the indicator.",
                ()),
    "RNF5013": ("The TAG name &1 is defined already or is a reserved word; the specification is ignored.",
                "A label must be unique and must not be a reserved word. The same message is given for a "
                "calculation whose operation code columns are blank; then the name is empty. The specification is "
                "ignored. Choose another name, or write the operation code.", (C50,)),
    "RNF5014": ("Operation code &1 is not valid; the specification is ignored.",
                "&1 is not an operation code, or it is one that fixed-form calculations do not take. Correct the "
                "spelling, or write the statement in free form.", (C10,)),
    "RNF5009": ("The operation needs a factor 1.",
                "This operation works on its factor 1, such as the search argument or the label, and the entry is "
                "blank. The statement is kept without it. Fill in factor 1.", ()),
    "RNF5010": ("The operation does not take a factor 1; it is ignored.",
                "Factor 1 holds an entry that this operation does not use. The entry is ignored. Remove it, or "
                "move it to factor 2 or the result field.", ()),
    "RNF0289": ("Part of the entry is not valid and is dropped; the rest is used.",
                "The entry starts with characters that it cannot take, such as digits before a name. They are "
                "dropped and the rest is read. Correct the entry.", ()),
    "RNF5044": ("The decimal positions entry must be blank or 0 to 63; it is taken as 0.",
                "The decimal positions entry is not a number from 0 to 63. The field gets no decimal positions. "
                "Correct the entry, or leave it blank.", ()),
    "RNF5270": ("This indicator cannot be set as a resulting indicator; it is ignored.",
                "The indicator named cannot be set by an operation, for example a first-page indicator. The "
                "entry is ignored. Use another indicator.", ()),
    "RNF5051": ("The resulting indicator is not valid; it is taken as blank.",
                "A resulting indicator entry takes an indicator such as 01 to 99 or LR. The entry is ignored. "
                "Correct the indicator.", ()),
    "RNF5053": ("The operation needs a resulting indicator.",
                "SETON and SETOFF set or clear the indicators in their resulting indicator columns, and none is "
                "given. The statement is kept but does nothing. Name at least one indicator.", ()),
    "RNF5002": ("A calculation without a control level follows total calculations; the previous level is used.",
                "Detail calculations must come before the calculations that are conditioned by a control level. "
                "The calculation is given the level of the one before it. Move it before the total calculations, "
                "or give it its level.", ()),
    "RNF0256": ("A main-procedure statement after a procedure is ignored.",
                "Calculations, input and output of the main procedure must come before the first procedure. The "
                "statement is ignored. Move it before the procedures, or into one of them.", ()),
    # Fixed-form output
    "RNF6005": ("The output record type must be H, D, T or E; D is used.",
                "Column 17 of an output record gives its type: heading, detail, total or exception. The record is "
                "read as a detail record. Correct the entry.", ()),
    "RNF6028": ("The output data format is not valid; it is taken as blank.",
                "Column 52 of an output field takes a data format letter or stays blank. The format is ignored. "
                "Correct the entry.", ()),
    "RNF6030": ("The output constant is not valid; the field is ignored.",
                "The constant or edit word in columns 53 to 80 cannot be read, for example a literal that is not "
                "closed. The output field is left out. Correct the constant.", ()),
    # Operands and expressions
    "RNF5347": ("An assignment operator is expected.",
                "The statement assigns a value, and its target is not followed by =, +=, -=, *=, /= or **=. No "
                "assignment is read. Add the operator between the target and the value.", ()),
    "RNF0637": ("An operand is missing; the statement is ignored.",
                "The statement ends where an operand should follow, or uses a built-in function that only some "
                "operations accept. The operand is left out. Complete the expression, or use the built-in "
                "function with its operation.", ()),
    "RNF7421": ("The types of the operands do not match.",
                "The operands joined by an operator cannot be combined. The same message is given when an operand "
                "begins with *, / or **, which can only stand between two operands. The operand is left out. "
                "Write the missing operand before the operator, or correct the operand.", ()),
    "RNF0308": ("The float literal is not valid.",
                "A numeric literal with an exponent cannot be converted to a floating-point value, for example "
                "because the exponent has no digits or is out of range. Correct the literal.", ()),
}

# The nesting guard of the expression and declaration parsers.
NESTING = ("RNF0386", "The nesting is too deep; the nested part is ignored.",
           "Parentheses, argument lists, signs and NOT, or data structures are nested deeper than the front end "
           "reads. The construct that goes one level too deep is ignored. Split the expression or the structure "
           "into parts, for example with a work field.")

# Neutral texts for the identifiers that nothing raises, by severity: without and with variables.
PLAIN = {
    0: ["Information about the source; no change is needed.", "The compile notes a detail of the source."],
    10: ["An entry may not have the effect intended; the compile goes on.",
         "A possible problem in the source; it is read as written."],
    20: ["An entry is not valid; a default is used.", "A value in the source is not valid and is ignored.",
         "A specification entry is not valid; it is taken as blank."],
    30: ["A statement is not valid and is ignored.", "A definition is not valid; it is not used.",
         "An entry conflicts with an earlier one; it is ignored."],
    40: ["A severe error in the source; the statement cannot be used."],
    50: ["The compile cannot go on."],
}
WITH = {
    (C50,): {0: "&1 is noted for information.", 10: "&1 may not have the effect intended.",
             20: "&1 is not valid in this entry; a default is used.", 30: "&1 is not valid here; it is ignored.",
             40: "&1 causes a severe error.", 50: "&1 stops the compile."},
    PAIR: {20: "&1 conflicts with &2; &2 is ignored.", 30: "&1 and &2 do not fit together; the statement is ignored."},
    TRIPLE: {20: "&1 of &2 is not valid in entry &3."},
    FIVE: {20: "&1 of &2 is not valid in entry &3.", 30: "&1 of &2 cannot be used in entry &3."},
}
RNS_TEXTS = {0: "The compile ended; the listing holds its messages.",
             50: "The compile ended without creating an object because of errors."}

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "src" / "rpg" / "messages" / "qrpglemsg.toml"


def severities():
    sev_of = {}
    for sev, listed in IDS.items():
        ids = listed.split()
        assert len(ids) == SEV_COUNTS[sev], sev
        for i in ids:
            assert i not in sev_of, i
            sev_of[i] = sev
    assert len(sev_of) == 304
    return sev_of


def build():
    sev_of = severities()
    ids = sorted(sev_of)
    entries = {}
    for i, (text, help_, vars_) in RAISED.items():
        entries[i] = dict(sev=sev_of[i], text=text, help=help_, vars=list(vars_))
    entries[NESTING[0]] = dict(sev=sev_of[NESTING[0]], text=NESTING[1], help=NESTING[2], vars=[])

    # The other identifiers: the declarations left over go to every n-th of them, the wider lists first
    # to the severities that have a text for them.
    others = [i for i in ids if i not in entries]
    left = collections.Counter(VARS_COUNTS)
    for e in entries.values():
        if e["vars"]:
            left[tuple(e["vars"])] -= 1
    assert all(n >= 0 for n in left.values()), left
    declared = {}
    for form in (FIVE, TRIPLE, PAIR):
        for _ in range(left.pop(form, 0)):
            i = next(i for i in others if i not in declared and sev_of[i] in WITH[form] and i.startswith("RNF"))
            declared[i] = form
    singles = [form for form, n in left.items() for _ in range(n)]
    free = [i for i in others if i not in declared and i.startswith("RNF")]
    step = len(free) / len(singles)
    for k, form in enumerate(singles):
        declared[free[int(k * step)]] = form
    turn = collections.Counter()
    for i in others:
        sev = sev_of[i]
        form = declared.get(i)
        if i.startswith("RNS"):
            text = RNS_TEXTS[sev]
        elif form:
            text = WITH[form][sev]
        else:
            choices = PLAIN[sev]
            text = choices[turn[sev] % len(choices)]
            turn[sev] += 1
        entries[i] = dict(sev=sev, text=text, help="", vars=list(form or ()))
    return ids, entries


def quote(s):
    assert '"' not in s and "\\" not in s and "\n" not in s, s
    return '"' + s + '"'


def render(ids, entries):
    out = [
        "# QRPGLEMSG: the compile messages of the RPG front end, as the code host carries them.",
        "# Generated by scripts/gen-qrpglemsg.py; edit the script, not this file.",
        "# One [[msg]] table per message: id, sev, text, help and, where the message has",
        "# substitution values, vars (one declaration per &n).",
        'name = "QRPGLEMSG"',
        'text = "RPG IV compiler messages"',
    ]
    for i in ids:
        e = entries[i]
        out += ["", "[[msg]]", f'id = "{i}"', f'sev = {e["sev"]}', "text = " + quote(e["text"]),
                "help = " + quote(e["help"])]
        if e["vars"]:
            out.append("vars = [" + ", ".join(quote(v) for v in e["vars"]) + "]")
    return "\n".join(out) + "\n"


def check(document, ids, entries):
    problems = []

    def expect(cond, what):
        if not cond:
            problems.append(what)

    sev_of = severities()
    expect(len(entries) == 304 and sorted(entries) == sorted(sev_of), "identifiers differ")
    expect(sum(i.startswith("RNF") for i in entries) == 298 and sum(i.startswith("RNS") for i in entries) == 6,
           "298 RNF and 6 RNS")
    expect(all(e["sev"] == sev_of[i] for i, e in entries.items()), "a severity differs from its listing")
    expect(len(RAISED) == 58, f"{len(RAISED)} raised messages")
    expect(all(entries[i]["help"] for i in RAISED) and entries[NESTING[0]]["help"], "a raised message lacks help")
    forms = collections.Counter(tuple(e["vars"]) for e in entries.values() if e["vars"])
    expect(forms == collections.Counter(VARS_COUNTS), f"vars distribution {dict(forms)}")
    carrying = {"RNF0024", "RNF0201", "RNF0203", "RNF0257", "RNF0273", "RNF3304", "RNF3551", "RNF3556", "RNF3703",
                "RNF5013", "RNF5014", "RNF5346", "RNF5358"}
    expect({i for i in RAISED if RAISED[i][2]} == carrying, "the raised messages with a value")
    expect(all(len(RAISED[i][2]) == 1 for i in carrying), "a raised message with a value declares one")
    for i, e in entries.items():
        used = [int(n) for n in re.findall(r"&([0-9]+)", e["text"] + e["help"])]
        expect(not used or max(used) <= min(len(e["vars"]), HIGHEST_VARIABLE), f"{i} uses a variable it lacks")
    expect(document.split("\n").count("[[msg]]") == 304, "tables")
    expect("\\" not in document, "escapes")
    return problems


def main():
    ids, entries = build()
    document = render(ids, entries)
    problems = check(document, ids, entries)
    if problems:
        for p in problems:
            print("gen-qrpglemsg: " + p, file=sys.stderr)
        return 1
    if "--check" in sys.argv[1:]:
        if OUT.read_text(encoding="utf-8") != document:
            print(f"gen-qrpglemsg: {OUT} is not what the script writes; run it", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(document, encoding="utf-8")
    print(f"gen-qrpglemsg: wrote {OUT.relative_to(ROOT)}: {len(document.encode())} bytes, 304 messages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
