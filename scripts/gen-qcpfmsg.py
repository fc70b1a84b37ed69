#!/usr/bin/env python3
"""Writes src/msgcat/qcpfmsg.toml, the system message document that the program carries, and
checks the facts the front ends and the editor rely on: every identifier by prefix, the severity
distribution, the `vars` counts, the inquiry messages' reply tables and the rows the CL and
command-definition front ends report. Run it after changing any text here; it refuses to write a
document that breaks a fact.

Texts and helps of messages that no front end reports are short descriptions of the message's
area and meaning, written for this program.
"""

import collections
import pathlib
import random
import re
import sys

# Every identifier of the file, by prefix.
IDS = """
MCH (14): MCH0601 MCH0602 MCH0603 MCH1001 MCH1202 MCH1210 MCH1211 MCH1602 MCH3401 MCH3402 MCH3601 MCH3602 MCH4431 MCH6801
CPA (7): CPA0701 CPA3388 CPA4036 CPA4067 CPA4075 CPA5305 CPA58EE
CPC (130): CPC0202 CPC0570 CPC0901 CPC0904 CPC0C20 CPC0C2A CPC1221 CPC18A5 CPC18A6 CPC1E20 CPC1E21 CPC1E22 CPC1E23 CPC1E30 CPC1E31 CPC1E35 CPC2102 CPC2103 CPC2191 CPC2192 CPC2193 CPC2194 CPC2199 CPC2231 CPC2601 CPC2602 CPC2603 CPC2604 CPC2605 CPC2606 CPC2607 CPC2608 CPC2609 CPC2610 CPC2615 CPC2618 CPC2619 CPC2629 CPC2630 CPC2631 CPC2632 CPC3203 CPC3205 CPC32B0 CPC32B1 CPC32B2 CPC32E8 CPC3302 CPC3303 CPC3604 CPC3606 CPC3608 CPC3701 CPC3703 CPC3705 CPC3706 CPC370D CPC370F CPC3716 CPC3722 CPC3723 CPC3724 CPC39D4 CPC39D5 CPC39D6 CPC39D7 CPC39D8 CPC39D9 CPC39DC CPC39DD CPC39DF CPC39E0 CPC3D81 CPC3D82 CPC3D85 CPC3E02 CPC3E03 CPC3E04 CPC3E05 CPC3E06 CPC3E07 CPC3E08 CPC3E20 CPC5D07 CPC5D0B CPC6773 CPC6774 CPC6775 CPC6776 CPC6777 CPC6778 CPC6779 CPC7029 CPC7061 CPC7301 CPC7302 CPC9801 CPC9E25 CPC9E26 CPC9E27 CPCA081 CPCA082 CPCA083 CPCA084 CPCA085 CPCA086 CPCA087 CPCA088 CPCA089 CPCA08A CPCA08B CPCA08F CPCA1B0 CPCA1B1 CPCA1C0 CPCA1C1 CPCA980 CPCA981 CPCA982 CPCA983 CPCA988 CPCBC01 CPCBC02 CPCBC03 CPCBC04 CPCBC05 CPCBC06 CPCBC07 CPCBC08 CPCBC09
CPD (385): CPD0010 CPD0011 CPD0012 CPD0013 CPD0014 CPD0015 CPD0016 CPD0017 CPD0019 CPD0020 CPD0030 CPD0031 CPD0032 CPD0033 CPD0034 CPD0035 CPD0042 CPD0043 CPD0045 CPD0047 CPD0048 CPD0049 CPD0061 CPD0065 CPD0071 CPD0072 CPD0074 CPD0075 CPD0076 CPD0078 CPD0079 CPD0081 CPD0082 CPD0083 CPD0084 CPD0085 CPD0086 CPD0087 CPD0088 CPD0093 CPD0094 CPD0102 CPD0103 CPD0104 CPD0105 CPD0150 CPD0170 CPD0171 CPD0201 CPD0202 CPD0203 CPD0211 CPD0212 CPD0213 CPD0214 CPD0215 CPD0216 CPD0217 CPD0218 CPD0219 CPD0220 CPD0221 CPD0222 CPD0223 CPD0224 CPD0225 CPD0226 CPD0227 CPD0228 CPD0229 CPD0230 CPD0231 CPD0232 CPD0233 CPD0234 CPD0235 CPD0236 CPD0237 CPD0238 CPD0239 CPD0240 CPD0241 CPD0242 CPD0243 CPD0244 CPD0245 CPD0246 CPD0247 CPD0248 CPD0249 CPD0250 CPD0251 CPD0252 CPD0253 CPD0254 CPD0700 CPD0701 CPD0727 CPD0728 CPD0731 CPD0735 CPD0740 CPD0744 CPD0745 CPD0750 CPD0751 CPD0756 CPD0760 CPD0770 CPD0795 CPD1688 CPD18A1 CPD18A2 CPD18A3 CPD18A4 CPD18A5 CPD18A6 CPD18A8 CPD18AA CPD18AC CPD22B5 CPD2415 CPD2640 CPD2645 CPD2646 CPD2650 CPD2659 CPD26D4 CPD2707 CPD321B CPD32B1 CPD32B6 CPD32B7 CPD32C5 CPD32E7 CPD32E9 CPD371E CPD371F CPD3754 CPD3768 CPD37A2 CPD5D02 CPD5D03 CPD5D04 CPD5D06 CPD6A60 CPD6A64 CPD6A66 CPD6A69 CPD6A7C CPD700D CPD700E CPD7028 CPD7029 CPD7056 CPD7057 CPD705A CPD705B CPD705C CPD7061 CPD7062 CPD7063 CPD7064 CPD70F7 CPD70FC CPD70FD CPD7308 CPD730A CPD8901 CPD8902 CPD8903 CPD8904 CPD9867 CPD9898 CPD9B80 CPD9B81 CPD9B82 CPD9B83 CPD9B84 CPD9B85 CPD9B86 CPD9B87 CPD9B88 CPD9B89 CPD9B8A CPD9B8B CPD9B8C CPD9B8D CPD9B8E CPD9B8F CPD9B90 CPD9B91 CPD9B92 CPD9B93 CPD9B94 CPD9B95 CPD9B96 CPD9B97 CPD9B98 CPD9B99 CPD9B9A CPD9B9B CPD9B9C CPD9B9D CPD9B9E CPD9B9F CPD9BA0 CPD9BA1 CPD9BA2 CPD9BA3 CPD9BA4 CPD9BA5 CPD9BA7 CPD9BA8 CPD9BA9 CPD9BAA CPD9BAB CPD9BAC CPD9BAD CPD9BAE CPD9BAF CPD9BB0 CPD9BB1 CPD9BB2 CPD9BB3 CPD9BB4 CPD9BB5 CPD9BB6 CPD9BB7 CPD9BC0 CPD9BC1 CPD9BC2 CPD9BC3 CPD9BC4 CPD9BC5 CPD9BC6 CPD9BC7 CPD9BC8 CPD9BC9 CPD9BCA CPD9BCB CPD9BCC CPD9BCD CPD9BCE CPD9BCF CPD9BD0 CPD9BD1 CPD9BD2 CPD9BD3 CPD9BD4 CPD9BD5 CPD9BD6 CPD9BD7 CPD9BD8 CPD9BD9 CPD9BDA CPD9BDB CPD9BDC CPD9BDD CPD9BDE CPD9BDF CPD9BE0 CPD9BE1 CPD9BE2 CPD9BE3 CPD9BE4 CPD9BE5 CPD9BE6 CPD9BE7 CPD9BE8 CPD9BE9 CPD9BEA CPD9BEB CPD9BEC CPD9BED CPD9BEE CPD9BEF CPD9BF0 CPD9BF1 CPD9BF2 CPD9BF3 CPD9BF4 CPD9BF5 CPD9BF6 CPD9BF7 CPD9BF8 CPD9BF9 CPD9BFA CPD9BFB CPD9BFC CPD9BFD CPD9BFE CPD9BFF CPD9C80 CPD9C81 CPD9C82 CPD9C83 CPD9C84 CPD9C85 CPD9C86 CPD9C87 CPD9C88 CPD9C89 CPD9C8A CPD9C8B CPD9C8C CPD9C8D CPD9C8E CPD9C8F CPD9C90 CPD9C91 CPD9C92 CPD9C93 CPD9C94 CPD9CC3 CPD9CC6 CPD9CCB CPD9CCC CPD9CD0 CPD9CD1 CPD9CD2 CPD9CD3 CPD9CD4 CPD9CD8 CPD9CD9 CPD9CDA CPD9CDB CPD9CDC CPD9CDD CPD9CDE CPD9CDF CPD9CE0 CPD9CE1 CPD9CE2 CPD9CE3 CPD9CE4 CPD9CE5 CPD9CE6 CPD9CE7 CPD9CE8 CPD9CE9 CPD9CEA CPD9CEB CPD9CEC CPD9CED CPD9D00 CPD9D01 CPD9D02 CPD9D04 CPD9D07 CPD9D08 CPD9D09 CPD9D0A CPD9D0B CPD9D40 CPD9D60 CPD9D61 CPDA03C CPDA03D CPDA082 CPDA086 CPDA089 CPDA08A CPDA08B CPDA08C CPDA090 CPDA091 CPDA097 CPDA098 CPDA09B CPDA0B8 CPDA0B9 CPDA0C1 CPDA0C2 CPDB603 CPDB605 CPDB607 CPDB608 CPDB612 CPDB613 CPDB617 CPDB624 CPDB627 CPDB628 CPDB629
CPF (626): CPF0001 CPF0002 CPF0005 CPF0006 CPF0201 CPF0276 CPF0575 CPF0819 CPF0900 CPF0901 CPF0902 CPF0903 CPF0907 CPF0A26 CPF0C16 CPF0C17 CPF0C19 CPF0C1C CPF0C1D CPF0C1F CPF0C20 CPF0C2B CPF0C34 CPF0C35 CPF0C4A CPF0C4D CPF0C52 CPF0C84 CPF0C86 CPF0C8A CPF0C9B CPF0CAA CPF0CAB CPF0CAD CPF0CAE CPF0CAF CPF0CB0 CPF0CB1 CPF0CB2 CPF0CB3 CPF0CB5 CPF0CB6 CPF0CB7 CPF0CB8 CPF0CB9 CPF0CBA CPF0CBB CPF0CBD CPF0CBE CPF1002 CPF1003 CPF1010 CPF1012 CPF1015 CPF1023 CPF1028 CPF1034 CPF1050 CPF1052 CPF1053 CPF1054 CPF1060 CPF1070 CPF1071 CPF1076 CPF1088 CPF1089 CPF1107 CPF1109 CPF1110 CPF1118 CPF1124 CPF1151 CPF1164 CPF1165 CPF1220 CPF1226 CPF1240 CPF1241 CPF1306 CPF1307 CPF1309 CPF1310 CPF1311 CPF1313 CPF1321 CPF1337 CPF1342 CPF1343 CPF1344 CPF1362 CPF1392 CPF1393 CPF1394 CPF1628 CPF1629 CPF1630 CPF1633 CPF1666 CPF1697 CPF1698 CPF1699 CPF1806 CPF1816 CPF1817 CPF1818 CPF1819 CPF1842 CPF1844 CPF18B2 CPF18B4 CPF18BB CPF18C3 CPF18C7 CPF1907 CPF1999 CPF1E24 CPF1E25 CPF1E32 CPF1E33 CPF1E36 CPF2103 CPF2104 CPF2105 CPF2110 CPF2111 CPF2112 CPF2114 CPF2117 CPF2123 CPF2132 CPF2177 CPF2182 CPF2183 CPF2184 CPF2189 CPF2203 CPF2204 CPF2207 CPF2214 CPF2215 CPF2217 CPF2227 CPF222E CPF2245 CPF2253 CPF2254 CPF2256 CPF2257 CPF2275 CPF2282 CPF2283 CPF2285 CPF228C CPF2291 CPF2292 CPF22A1 CPF22A2 CPF22A3 CPF22A4 CPF22A6 CPF22A7 CPF22C2 CPF22C3 CPF22C5 CPF22C7 CPF22C8 CPF22D2 CPF22D3 CPF22E2 CPF22E3 CPF22E4 CPF22E5 CPF22E9 CPF2361 CPF2362 CPF2403 CPF2407 CPF2410 CPF2412 CPF2419 CPF2420 CPF2422 CPF2447 CPF2451 CPF2460 CPF2469 CPF2479 CPF24A3 CPF24B3 CPF24B4 CPF2555 CPF2556 CPF2601 CPF2602 CPF2603 CPF2605 CPF2606 CPF2609 CPF2611 CPF261E CPF2633 CPF2640 CPF2653 CPF26AB CPF2702 CPF2817 CPF2972 CPF3061 CPF3064 CPF3113 CPF3141 CPF3156 CPF3203 CPF3204 CPF3207 CPF3210 CPF3283 CPF3284 CPF3294 CPF32B0 CPF32B1 CPF32B2 CPF32B6 CPF32C6 CPF3303 CPF3307 CPF3309 CPF3310 CPF3311 CPF3313 CPF3330 CPF3337 CPF3340 CPF3357 CPF3417 CPF3429 CPF3492 CPF3496 CPF3501 CPF3502 CPF3503 CPF3504 CPF3520 CPF3586 CPF358A CPF3598 CPF3601 CPF3606 CPF3612 CPF3613 CPF3618 CPF3700 CPF3701 CPF3707 CPF370B CPF3724 CPF3725 CPF3726 CPF3734 CPF3736 CPF3741 CPF3743 CPF3756 CPF3757 CPF3761 CPF3764 CPF3766 CPF3770 CPF3773 CPF3775 CPF3777 CPF3780 CPF3781 CPF3782 CPF3785 CPF3793 CPF3794 CPF3801 CPF3808 CPF3814 CPF3815 CPF3837 CPF3838 CPF3840 CPF3846 CPF3847 CPF3848 CPF3925 CPF39A0 CPF39A1 CPF39A2 CPF39A3 CPF39A4 CPF39A5 CPF39A8 CPF39A9 CPF39AA CPF39AD CPF39AE CPF39B0 CPF39B1 CPF39B2 CPF39B3 CPF39B9 CPF39BE CPF39C3 CPF39D0 CPF39D1 CPF39D2 CPF39D3 CPF39DA CPF39DB CPF39E1 CPF3C14 CPF3C1D CPF3C21 CPF3C24 CPF3C26 CPF3C27 CPF3C28 CPF3C29 CPF3C3C CPF3C46 CPF3C4D CPF3C53 CPF3C58 CPF3C74 CPF3CD1 CPF3CD2 CPF3CD3 CPF3CD4 CPF3CD6 CPF3CD8 CPF3CDA CPF3CDB CPF3CDC CPF3CDD CPF3CDE CPF3CDF CPF3CE1 CPF3CE2 CPF3CE4 CPF3CE6 CPF3CE7 CPF3CE8 CPF3CE9 CPF3CEC CPF3CED CPF3CF1 CPF3CF2 CPF3D94 CPF3D95 CPF3D97 CPF3E21 CPF3E22 CPF3E23 CPF4101 CPF4110 CPF4123 CPF4128 CPF4131 CPF4160 CPF4293 CPF4328 CPF436C CPF436D CPF43A1 CPF43A3 CPF4520 CPF4AB8 CPF4AB9 CPF5001 CPF5006 CPF501B CPF5025 CPF5026 CPF5027 CPF5029 CPF502B CPF502D CPF502F CPF5032 CPF503A CPF5090 CPF5129 CPF5140 CPF5149 CPF5156 CPF5157 CPF523B CPF5812 CPF5813 CPF5908 CPF5928 CPF5933 CPF5D01 CPF5D0D CPF5D12 CPF6301 CPF6613 CPF6708 CPF6718 CPF6720 CPF6721 CPF6745 CPF6747 CPF6749 CPF6760 CPF6768 CPF6772 CPF6790 CPF67A1 CPF67D2 CPF67EE CPF6801 CPF6802 CPF6A0B CPF6A12 CPF6A1B CPF6A1E CPF6A28 CPF6A29 CPF6A2A CPF6A2B CPF6A2C CPF6A2D CPF6A2E CPF6A2F CPF6A35 CPF6A36 CPF6A37 CPF6A38 CPF6A39 CPF6A3E CPF6A3F CPF6A4B CPF6A4C CPF6A50 CPF6A90 CPF6A91 CPF6A93 CPF6A98 CPF6A99 CPF6A9C CPF6A9E CPF6E0A CPF6E11 CPF6E12 CPF6E13 CPF6E14 CPF6E3B CPF6E62 CPF701A CPF7021 CPF7022 CPF7030 CPF7032 CPF7054 CPF7060 CPF7062 CPF7081 CPF7085 CPF70AF CPF7302 CPF7304 CPF7306 CPF7310 CPF7E12 CPF8209 CPF8225 CPF8350 CPF8351 CPF8355 CPF8933 CPF8940 CPF8C24 CPF8C32 CPF9162 CPF9190 CPF9514 CPF9801 CPF9802 CPF9803 CPF9810 CPF9811 CPF9812 CPF9814 CPF9815 CPF9820 CPF9825 CPF9827 CPF9838 CPF9841 CPF9861 CPF9870 CPF9871 CPF9897 CPF9898 CPF9899 CPF9999 CPF9B70 CPF9B71 CPF9C01 CPF9C02 CPF9C04 CPF9C08 CPF9C10 CPF9C12 CPF9C14 CPF9C15 CPF9C17 CPF9C19 CPF9C20 CPF9C26 CPF9C28 CPF9C29 CPF9C31 CPF9C33 CPF9C34 CPF9C37 CPF9C38 CPF9C39 CPF9C42 CPF9C43 CPF9C59 CPF9C64 CPF9C65 CPF9E11 CPF9E12 CPF9E13 CPF9E15 CPF9E17 CPF9E18 CPF9E1C CPF9E1E CPF9E58 CPF9E71 CPF9E72 CPF9E73 CPF9E78 CPF9E79 CPF9E91 CPFA089 CPFA08A CPFA08C CPFA091 CPFA093 CPFA094 CPFA095 CPFA096 CPFA097 CPFA09C CPFA09E CPFA09F CPFA0A0 CPFA0A1 CPFA0A2 CPFA0A3 CPFA0A4 CPFA0A5 CPFA0A6 CPFA0A7 CPFA0A9 CPFA0AA CPFA0AB CPFA0AC CPFA0AD CPFA0AF CPFA0B0 CPFA0B1 CPFA0B2 CPFA0B3 CPFA0B4 CPFA0B5 CPFA0B6 CPFA0B8 CPFA0B9 CPFA0BB CPFA0BD CPFA0BE CPFA0BF CPFA0C1 CPFA0C3 CPFA0CB CPFA0D0 CPFA0D4 CPFA0DA CPFA0DB CPFA0DD CPFA0E0 CPFA0E8 CPFA0ED CPFA0F1 CPFA980 CPFA981 CPFA984 CPFA98E CPFB602 CPFB610 CPFB612 CPFB615 CPFB618 CPFB619 CPFB621 CPFB8E9 CPFB94C CPFB993 CPFB994 CPFB995 CPFBC01 CPFBC02 CPFBC03 CPFBC04 CPFBC05 CPFBC06 CPFBC07 CPFBC08 CPFBC09 CPFBC0A CPFBC0B CPFBC0C CPFBC0D CPFBC0E CPFBC0F CPFBC10
CPI (140): CPI0915 CPI0953 CPI0954 CPI0964 CPI099B CPI099C CPI099D CPI0B18 CPI18A5 CPI18A6 CPI18A8 CPI1E63 CPI223E CPI2283 CPI2284 CPI2417 CPI320A CPI321A CPI321B CPI32B0 CPI32B1 CPI32B2 CPI32B4 CPI32B5 CPI32E8 CPI3599 CPI3722 CPI3733 CPI374B CPI3811 CPI3E01 CPI3E21 CPI436A CPI5917 CPI9801 CPI9B80 CPI9B81 CPI9B82 CPI9B83 CPI9B84 CPI9B85 CPI9B86 CPI9B87 CPI9B88 CPI9B89 CPI9B8A CPI9BA4 CPI9BA6 CPI9BA7 CPI9BA8 CPI9BAC CPI9BAD CPI9BAE CPI9BAF CPI9BB0 CPI9BB1 CPI9BB2 CPI9BB3 CPI9BB4 CPI9BB5 CPI9BB6 CPI9BB7 CPI9BB8 CPI9BB9 CPI9BBA CPI9BBB CPI9BC0 CPI9BC1 CPI9BC2 CPI9BC3 CPI9BC4 CPI9BC5 CPI9BC6 CPI9BC7 CPI9BC8 CPI9BD0 CPI9BD1 CPI9BD2 CPI9BD3 CPI9BD4 CPI9BD5 CPI9BD6 CPI9BD7 CPI9BD8 CPI9BD9 CPI9BDA CPI9BDB CPI9BDC CPI9BDD CPI9BDE CPI9BDF CPI9BE0 CPI9BE1 CPI9BE2 CPI9BE3 CPI9BE4 CPI9BE5 CPI9BE6 CPI9BE7 CPI9BE8 CPI9BE9 CPI9BEA CPI9BEB CPI9BEC CPI9BED CPI9BEE CPI9BEF CPI9BF0 CPI9BF1 CPI9BF2 CPI9BF3 CPI9BF4 CPI9BF5 CPI9BF6 CPI9BF7 CPI9BF8 CPI9BF9 CPI9BFA CPI9BFB CPI9BFC CPI9BFD CPI9BFE CPI9BFF CPI9C00 CPI9C01 CPI9C02 CPI9E19 CPI9E75 CPI9E76 CPIB605 CPIB606 CPIB607 CPIB608 CPIB611 CPIB612 CPIB920 CPIB921 CPIB922 CPIB923 CPIB924
CPX (84): CPX0910 CPX0911 CPX0912 CPX0913 CPX0914 CPX0915 CPX0916 CPX0917 CPX0918 CPX0919 CPX091A CPX091B CPX091C CPX091D CPX091E CPX091F CPX0920 CPX0921 CPX0922 CPX0923 CPX0924 CPX0925 CPX0926 CPX0927 CPX0928 CPX0929 CPX092A CPX092B CPX092C CPX092D CPX092E CPX092F CPX0930 CPX0931 CPX0932 CPX0933 CPX0934 CPX0935 CPX0936 CPX0937 CPX0938 CPX0939 CPX093A CPX093B CPX093C CPX093D CPX093E CPX093F CPX0940 CPX0941 CPX0942 CPX0943 CPX0944 CPX0945 CPX0946 CPX0947 CPX0948 CPX0949 CPX094A CPX094B CPX094C CPX094D CPX094E CPX094F CPX0950 CPX0951 CPX0952 CPX0953 CPX0954 CPX0955 CPX0956 CPX0957 CPX0958 CPX0959 CPX095A CPX095B CPX095C CPX095D CPX095E CPX095F CPX0961 CPX0962 CPX0963 CPX0964
CPZ (1): CPZ8C38
OPT (13): OPT1115 OPT1203 OPT1210 OPT1260 OPT1317 OPT1330 OPT1331 OPT1335 OPT1520 OPT1530 OPT1605 OPT1652 OPT1660
QRY (2): QRY1908 QRY1909
"""

PREFIX_COUNTS = {"CPF": 626, "CPD": 385, "CPI": 140, "CPC": 130, "CPX": 84, "MCH": 14, "OPT": 13,
                 "CPA": 7, "QRY": 2, "CPZ": 1}
SEV_COUNTS = {0: 372, 10: 31, 20: 19, 30: 425, 40: 524, 50: 10, 60: 1, 80: 5, 90: 7, 99: 8}
VARS_LINES, VARS_EMPTY, VARS_ABSENT = 1234, 381, 168
VAR_FORMS = {"*CHAR 10", "*CHAR 1", "*CHAR *VARY 2", "*CHAR *VARY 4", "*BIN 2", "*BIN 4", "*BIN 8",
             "*HEX 4"}
MAX_VARS, HIGHEST_VARIABLE = 40, 25

REPLIES = {
    "CPA0701": ("C", ["C", "D", "I", "R"]),
    "CPA3388": ("R", ["C", "H", "R"]),
    "CPA4036": ("C", ["C", "I"]),
    "CPA4067": ("C", ["C", "G"]),
    "CPA4075": ("C", ["C", "G"]),
    "OPT1260": ("C", ["C", "G"]),
    "CPA5305": ("C", ["C", "I", "9999"]),
    "CPA58EE": ("C", ["C", "G", "R"]),
}

ABSENT = None  # no vars line
C10, C1, V2, V4, B2, B4, B8, H4 = ("*CHAR 10", "*CHAR 1", "*CHAR *VARY 2", "*CHAR *VARY 4",
                                   "*BIN 2", "*BIN 4", "*BIN 8", "*HEX 4")

# Rows the front ends report: exactly these values.
FIXED = {
    "CPD0014": (30, "Parentheses are not balanced.",
                "Every opening parenthesis needs its closing one, outside quoted strings.", ABSENT),
    "CPD0017": (30, "A hexadecimal string must hold pairs of hexadecimal digits.",
                "X'..' takes an even number of the digits 0 to 9 and A to F.", ABSENT),
    "CPD0019": (30, "Character &1 cannot start a value.",
                "The character is not one a name, number, string or operator starts with.", ["*CHAR 1"]),
    "CPD0030": (30, "Command &1 in library &2 was not found.",
                "No *CMD object of that name is in the library named, or in the library list when none was named.",
                ["*CHAR 10", "*CHAR 10"]),
    "CPD0727": (30, "Variable &1 is not declared.",
                "Every variable a CL program uses must be declared with DCL or DCLF before it is used.", ["*CHAR 11"]),
    "CPD0728": (30, "Variable &1 is declared more than once.",
                "A CL variable is declared once, by DCL or by DCLF. Remove the later declaration.", ["*CHAR 11"]),
    "CPD0735": (30, "Label &1 is not defined, or is defined more than once.",
                "GOTO, LEAVE and ITERATE name a label that must appear exactly once on a statement of the program.",
                ["*CHAR 10"]),
    "CPD0744": (30, "A value on the statement is not valid.",
                "A parameter of the CL statement holds a value of the wrong form: an expression that does not parse, a name that is too long, or a special value the statement does not take.",
                ABSENT),
    "CPD0756": (30, "Declarations must come before the first command.",
                "DCL, DCLF and DCLPRCOPT statements come right after PGM, before any other statement.", ABSENT),
    "CPD0760": (10, "No PGM statement; the program takes no parameters.",
                "A program that receives parameters starts with PGM PARM(...). Without it the program is created with no parameters.",
                ABSENT),
    "CPD0795": (30, "A subroutine statement is misplaced or names an unknown subroutine.",
                "CALLSUBR names a subroutine declared with SUBR; RTNSUBR and ENDSUBR lie inside a subroutine.", ABSENT),
}

# The command-definition rules (the rule texts of the command-definition front end, with the
# first detail as &1; the front end sends its own substituted text, so these texts are what a
# message without one shows).
RULES = {
    "CPD0211": ("A PARM statement needs KWD.", 0),
    "CPD0212": ("More than 99 parameters are defined.", 0),
    "CPD0213": ("Keyword &1 must be 1 to 10 characters: a letter, then letters, digits, $, # or @.", 1),
    "CPD0214": ("Keyword &1 is defined more than once.", 1),
    "CPD0215": ("MAXPOS(&1) is more than the parameters defined.", 1),
    "CPD0216": ("TYPE(&1) is not a type or a label.", 1),
    "CPD0217": ("TYPE(&1) names no ELEM or QUAL statement.", 1),
    "CPD0218": ("Label &1 is used more than once.", 1),
    "CPD0219": ("Lists nest more than three levels deep at &1.", 1),
    "CPD0220": ("A qualified name has at most five parts; &1 has more.", 1),
    "CPD0221": ("A list has at most 300 elements; &1 has more.", 1),
    "CPD0222": ("The length is not valid for TYPE(&1).", 1),
    "CPD0223": ("LEN(&1 ...): decimal positions must not exceed the digits, and the digits must not exceed 24.", 1),
    "CPD0224": ("RTNVAL(*YES) on &1 needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X.", 1),
    "CPD0225": ("RTNVAL(*YES) on &1 allows no DFT, VALUES, REL, RANGE, SPCVAL or SNGVAL.", 1),
    "CPD0226": ("TYPE(*CMDSTR) on &1 allows no list, RSTD, VALUES, REL, RANGE, SPCVAL or SNGVAL.", 1),
    "CPD0227": ("TYPE(*CMD) on &1 cannot be a list.", 1),
    "CPD0228": ("MIN(&1) and MAX on a parameter: MIN must not exceed MAX, and MAX is at most 300.", 1),
    "CPD0229": ("&1 is required (MIN above zero) and has a default.", 1),
    "CPD0230": ("RSTD(*YES) on &1 needs VALUES, SPCVAL or SNGVAL.", 1),
    "CPD0231": ("&1 has both REL and RANGE.", 1),
    "CPD0232": ("RANGE on &1: the lower value is above the upper one.", 1),
    "CPD0233": ("SNGVAL on &1 needs a list or a group type.", 1),
    "CPD0234": ("PMTCTL(&1) names no PMTCTL statement.", 1),
    "CPD0235": ("PMTCTL CTL(&1) names no parameter.", 1),
    "CPD0236": ("DEP names parameter &1, which is not defined.", 1),
    "CPD0237": ("The source needs exactly one CMD statement.", 0),
    "CPD0238": ("KEYPARM(*YES) parameters must come before the others; &1 does not.", 1),
    "CPD0239": ("CONSTANT on &1 allows no DFT, RSTD, VALUES or RTNVAL.", 1),
    "CPD0240": ("VARY on &1 needs TYPE *CHAR, *NAME, *GENERIC, *PNAME, *SNAME or *CNAME.", 1),
    "CPD0241": ("PROMPT text on &1 is over 30 characters.", 1),
    "CPD0242": ("Keyword &1 is not valid on this statement.", 1),
    "CPD0243": ("Statement &1 is not one of CMD, PARM, ELEM, QUAL, DEP or PMTCTL.", 1),
    "CPD0244": ("A value is not valid for &1.", 1),
    "CPD0245": ("An ELEM or QUAL statement has no KWD.", 0),
    "CPD0246": ("NBRTRUE(&1) is more than the PARM entries of the DEP.", 1),
    "CPD0247": ("&1 has a default but its type takes none.", 1),
    "CPD0248": ("TYPE(&1) names a PMTCTL label; a type needs an ELEM or QUAL label.", 1),
    "CPD0249": ("The qualifiers of &1 must be *NAME, *GENERIC, *CHAR, *PNAME, *SNAME or *CNAME.", 1),
    "CPD0250": ("The CMD statement must come before any other.", 0),
    "CPD0251": ("MAXPOS(&1) must be *NONE or 0 to 99.", 1),
    "CPD0252": ("LGLREL on the first PMTCTL statement of label &1.", 1),
    "CPD0253": ("An unlabelled &1 statement follows no labelled one.", 1),
    "CPD0254": ("A value on &1 is longer than its LEN; give it a replacement value or a longer LEN.", 1),
}
RULE_HELP = "The command definition breaks a rule of its statements; correct the source and create the command again."

# Further rows with their own wording: (sev or None for the area's, text, help, vars).
OWN = {
    "MCH0601": (40, "A reference lies outside the storage of object &1.", "The program used an offset or length that reaches past the end of the space it addressed.", [C10]),
    "MCH0602": (40, "A reference lies outside the bounds of the storage of object &1.", "The program addressed storage that the object does not hold.", [C10]),
    "MCH0603": (40, "A subscript or substring position is out of range.", "An index, substring start or length is outside the declared size of the item.", []),
    "MCH1001": (40, "A permanent system object cannot be changed this way.", "The request tried to alter an object that the system owns.", []),
    "MCH1202": (40, "Decimal data is not valid.", "A packed or zoned field holds digits or a sign that are not valid decimal data.", []),
    "MCH1210": (40, "The receiver is too small for the result.", "The result of an operation needs more digits than its target has.", []),
    "MCH1211": (40, "Division by zero was attempted.", "The divisor of a division was zero.", []),
    "MCH1602": (40, "A pointer of the wrong type was used.", "The operation needs another kind of pointer than the one it was given.", []),
    "MCH3401": (40, "Object &1 cannot be resolved.", "The object named does not exist or the program is not authorized to it.", [C10]),
    "MCH3402": (40, "The object addressed has been destroyed.", "A pointer addresses an object that no longer exists.", []),
    "MCH3601": (40, "A pointer was used before it was set.", "The program referred to storage through a pointer that addresses nothing.", []),
    "MCH3602": (40, "The pointer type is not valid for the operation.", "The operation cannot use the pointer it was given.", []),
    "MCH4431": (40, "Parameters do not match the signature of program &1.", "The call passed parameters that the called program or procedure does not declare.", [C10]),
    "MCH6801": (40, "Object &1 is not allowed in this domain or state.", "A user-state program used an object or instruction that needs system state.", [C10]),
    "CPA0701": (None, "Program &2 did not handle message &1. Reply C, D, I or R.", "C cancels the program, D cancels it with a dump, I ignores the message and R retries the failing step.", [C10, C10]),
    "CPA3388": (None, "Mount volume &1 on device &2. Reply C, H or R.", "R retries once the volume is in place, H holds the request and C cancels it.", [C10, C10]),
    "CPA4036": (None, "The form on printer &1 needs attention. Reply C or I.", "I goes on printing and C cancels the spooled file.", [C10]),
    "CPA4067": (None, "Printer &1 is not ready. Reply C or G.", "G goes on once the printer is ready and C cancels the output.", [C10]),
    "CPA4075": (None, "Printer &1 reports a paper problem. Reply C or G.", "G goes on once the paper is loaded and C cancels the output.", [C10]),
    "CPA5305": (None, "Record &1 of file &2 is in use. Reply C, I or a wait time.", "I tries again, a number gives the seconds to wait, and C cancels the request.", [C10, C10]),
    "CPA58EE": (None, "Tape on device &1 needs attention. Reply C, G or R.", "G goes on, R retries the operation and C cancels it.", [C10]),
    "OPT1260": (None, "Optical volume &1 is needed. Reply C or G.", "G goes on once the volume is available and C cancels the request.", [C10]),
    "CPF0001": (None, "The &1 command has errors.", "The command could not run; the messages before this one give the reasons.", [C10]),
    "CPF0006": (None, "The command has errors.", "Earlier messages describe each error of the command.", []),
    "CPF6301": (None, "Panel group &1 not created.\n&2.", "The panel group source has errors; the listing shows them.", [C10, V2]),
    "CPF9801": (None, "Object &1 in library &2 is not found.", "Check the name and the library, or the library list when no library was named.", [C10, C10]),
    "CPF9802": (None, "You are not authorized to object &1.", "The request needs an authority to the object that the user profile lacks.", [C10]),
    "CPF9810": (None, "Library &1 is not found.", "The library named does not exist on the system.", [C10]),
    "CPF9812": (None, "File &1 in library &2 is not found.", "Check the file name and the library.", [C10, C10]),
    "CPF9815": (None, "Member &1 of file &2 is not found.", "The file exists but holds no member of that name.", [C10, C10]),
    "CPF9C15": (None, "Program &1 in library &2 cannot be debugged as compiled.", "Create the program again with debug data to debug it from its source.", [C10, C10]),
    "CPF1107": (None, "The password is not correct for user profile &1.", "Sign on again with the right password.", [C10]),
    "CPF9E91": (None, "Values: &1 &2 &3 &4 &5 &6 &7 &8 &9 &10 &11 &12 &13 &14 &15 &16 &17 &18 &19 &20 &21 &22 &23 &24 &25.",
                "Lists the values that the request received, in order.", [C10] * MAX_VARS),
    "CPD0013": (None, "A comment is not closed.", "A comment opened with /* has no closing */ before the end of the source; the text after it is not read.", []),
    "CPD0700": (None, "CL program &1 was not created.", "The source has errors of severity above the limit; the listing shows them.", [C10]),
    "CPD0701": (None, "The CL source member &1 could not be read.", "The source file or member is missing or cannot be opened.", [C10]),
    "CPD0731": (None, "Variable &1 has a type that the statement does not accept.", "The statement needs a variable of another type or length.", [C10]),
    "CPD0740": (None, "PGM must be the first statement.", "Only comments may stand before the PGM statement.", []),
    "CPD0745": (None, "ENDPGM is missing.", "A CL program ends with an ENDPGM statement.", []),
    "CPD0750": (None, "A DO group has no matching ENDDO.", "Every DO, DOWHILE, DOUNTIL and DOFOR needs its ENDDO.", []),
    "CPD0751": (None, "ENDDO has no matching DO.", "An ENDDO closes no open DO group.", []),
    "CPD0770": (None, "Statement &1 is not allowed in a CL program.", "The command can run only interactively or from a command line.", [C10]),
}

# Areas in document order: (comment, test on the identifier, default severity,
#   templates with variables [(text, help, vars)], templates without [(text, help)]).
AREAS = [
    ("Machine conditions", lambda i: i.startswith("MCH"), 40, [], []),
    ("Inquiry messages", lambda i: i.startswith("CPA"), 99, [], []),
    ("Command analyser diagnostics", lambda i: i.startswith(("CPD00", "CPD01")), 30,
     [("Parameter &1 is not valid for command &2.", "The command does not define that keyword.", [C10, C10]),
      ("Value &1 is not valid for parameter &2.", "The value does not match the type, length or special values of the parameter.", [V2, C10]),
      ("Parameter &1 is given more than once.", "Each keyword may appear once on a command.", [C10]),
      ("Value &1 for parameter &2 is too long.", "The value exceeds the length that the parameter allows.", [V2, C10]),
      ("Parameter &1 requires a value.", "The parameter has no default and must be given.", [C10]),
      ("Too many positional values for command &1.", "The command accepts fewer values without keywords.", [C10])],
     [("A positional value follows a keyword value.", "Values without keywords must come before the first keyword."),
      ("The command string is empty.", "A command name is needed."),
      ("A list holds too many values.", "The parameter accepts fewer list elements.")]),
    ("Command-definition rules", lambda i: i.startswith("CPD02"), 30,
     [("Command definition statement &1 is not valid.", "The statement does not belong in command definition source.", [C10])],
     [("The command definition has errors.", "The earlier messages give each error.")]),
    ("CL compiler", lambda i: i.startswith("CPD07"), 30, [], []),
    ("Object and file diagnostics", lambda i: i.startswith("CPD") and i[3] in "123456", 30,
     [("Object &1 in library &2 cannot be used for the request.", "The object is of the wrong type or in a state that the request cannot use.", [C10, C10]),
      ("Member &1 of file &2 is not valid for the request.", "The member attributes do not fit the operation.", [C10, C10]),
      ("Attribute &1 of object &2 is not valid.", "The attribute is not one the object type takes.", [C10, C10]),
      ("Device &1 is not in the right state.", "Vary the device on or make it available, then try again.", [C10])],
     [("The request cannot be completed for the object.", "An earlier message gives the cause."),
      ("A value in the request is not consistent with the others.", "Check the values given together.")]),
    ("Program, journal and save diagnostics", lambda i: i.startswith("CPD") and i[3] in "789", 30,
     [("Module &1 in library &2 has errors.", "The module cannot be bound into the program.", [C10, C10]),
      ("Procedure &1 is not found in the modules given.", "Add the module or service program that exports the procedure.", [V2]),
      ("Journal &1 cannot be used.", "The journal is damaged or not attached to a receiver.", [C10]),
      ("Value &1 is not valid at position &2.", "The value does not fit that place of the request.", [V2, B4])],
     [("The program object was not created.", "The earlier messages give each error."),
      ("The save or restore request has errors.", "The earlier messages give each error.")]),
    ("Integrated file system and other diagnostics", lambda i: i.startswith("CPD"), 30,
     [("Path name &1 is not valid.", "The path holds characters or parts that the file system does not accept.", [V4]),
      ("Object &1 in the directory is in use.", "Another job holds the object.", [V4]),
      ("Value &1 is not valid for the request.", "The request does not take that value.", [V2])],
     [("The directory request has errors.", "An earlier message gives each error.")]),
    ("Command processing", lambda i: i.startswith("CPF0"), 40,
     [("Command &1 ended with errors.", "The command could not run to its end; earlier messages give the reasons.", [C10]),
      ("Command &1 is not allowed in this setting.", "The command cannot run in this kind of job or from this program.", [C10]),
      ("Request &1 was refused.", "The system could not accept the request at this time.", [C10]),
      ("Program &1 in library &2 cannot be called.", "The program is missing, damaged or not authorized.", [C10, C10])],
     [("The command cannot be processed.", "Earlier messages give the reason."),
      ("The request was cancelled.", "The user or the system ended the request.")]),
    ("Work management", lambda i: i.startswith("CPF1"), 40,
     [("Job &3/&2/&1 is not found.", "No active or queued job has that name, user and number.", [C10, C10, C10]),
      ("Subsystem &1 is not active.", "Start the subsystem before using it.", [C10]),
      ("Job queue &1 in library &2 cannot be used.", "The job queue is missing, held or not authorized.", [C10, C10]),
      ("User profile &1 cannot be used.", "The user profile does not exist or is disabled.", [C10]),
      ("The job is not allowed to use &1.", "The job description or the user profile does not allow it.", [C10])],
     [("The job cannot be changed now.", "The job is ending or in a state that does not allow the change."),
      ("The sign-on request is not valid.", "The user or the password is not accepted.")]),
    ("Objects, libraries and authority", lambda i: i.startswith("CPF2"), 40,
     [("Object &1 in library &2 type &3 cannot be used.", "The object is locked, damaged or not authorized.", [C10, C10, C1]),
      ("Library &1 cannot be added to the library list.", "The library is missing, already listed or the list is full.", [C10]),
      ("Not authorized to library &1.", "The request needs an authority to the library that the user lacks.", [C10]),
      ("Object &1 already exists in library &2.", "Choose another name or remove the existing object first.", [C10, C10]),
      ("&1 objects were not processed.", "The messages before this one name each object.", [B4])],
     [("The library list cannot be changed.", "An entry is missing or the list is full."),
      ("Authority cannot be granted or revoked.", "The user lacks the authority needed to change it.")]),
    ("Files, members and save and restore", lambda i: i.startswith("CPF3"), 40,
     [("Member &1 of file &2 cannot be added.", "A member of that name exists or the file allows no more members.", [C10, C10]),
      ("File &1 in library &2 cannot be changed.", "The file is in use or its attributes do not allow the change.", [C10, C10]),
      ("&1 objects were saved from library &2.", "Objects that were not saved are named in earlier messages.", [B4, C10]),
      ("&1 objects were not restored to library &2.", "Objects that were not restored are named in earlier messages.", [B4, C10]),
      ("Spooled file &1 cannot be found.", "The spooled file was deleted or belongs to another job.", [C10])],
     [("The save or restore operation ended early.", "An earlier message gives the reason."),
      ("The file cannot be created.", "Earlier messages give each error.")]),
    ("File open and record input and output", lambda i: i.startswith(("CPF4", "CPF5")), 40,
     [("File &1 in library &2 cannot be opened.", "The file is missing, locked or its open options are not valid.", [C10, C10]),
      ("Record &1 of file &2 is locked by another job.", "Try again once the other job releases it.", [B4, C10]),
      ("Data for field &1 is not valid.", "The value does not fit the field's type or length.", [C10]),
      ("Key &1 is already in the file.", "The file allows each key only once.", [V2]),
      ("Error &1 on file &2.", "The input or output operation failed.", [H4, C10])],
     [("End of file reached.", "No further records can be read."),
      ("The file is not open.", "Open the file before reading or writing it.")]),
    ("Display, print and panel functions", lambda i: i.startswith("CPF6"), 40,
     [("Panel group &1 cannot be used.", "The panel group is missing or damaged.", [C10]),
      ("Printer file &1 cannot be used.", "The printer file or its device is not available.", [C10]),
      ("Display file &1 has errors.", "The display file cannot be used by the program.", [C10]),
      ("Value &1 is not valid for the display.", "The value does not fit the field on the display.", [V2])],
     [("The display request cannot be processed.", "An earlier message gives the reason."),
      ("The print request cannot be processed.", "An earlier message gives the reason.")]),
    ("Journals and damaged objects", lambda i: i.startswith(("CPF7", "CPF8")), 40,
     [("Journal &1 in library &2 cannot be used.", "The journal is missing, damaged or has no attached receiver.", [C10, C10]),
      ("Object &1 in library &2 is damaged.", "Restore the object from a saved copy.", [C10, C10]),
      ("Journal entry &1 cannot be found.", "The entry is not in the attached receivers.", [B8]),
      ("&1 journal entries were not applied.", "Earlier messages name each entry.", [B4])],
     [("The journal request cannot be processed.", "An earlier message gives the reason.")]),
    ("Object access, calls and activation", lambda i: i.startswith("CPF9"), 40,
     [("Object &1 in library &2 cannot be allocated.", "Another job holds a lock on the object.", [C10, C10]),
      ("Program &1 in library &2 ended abnormally.", "Earlier messages give the cause.", [C10, C10]),
      ("Procedure &1 cannot be activated.", "The service program that exports it is missing or out of date.", [V2]),
      ("Value &1 of length &2 is not valid.", "The value or its length does not fit the request.", [V2, B4]),
      ("Request &1 failed with code &2.", "The system function returned an error code.", [C10, B4])],
     [("The call cannot be completed.", "An earlier message gives the reason."),
      ("The activation group cannot be used.", "The activation group ended or was never created.")]),
    ("Integrated file system and other functions", lambda i: i.startswith("CPF"), 40,
     [("Object &1 is not found in the directory.", "Check the path name.", [V4]),
      ("Not authorized to object &1.", "The user lacks the authority that the directory request needs.", [V4]),
      ("Value &1 is not valid for the directory request.", "The request does not take that value.", [V2]),
      ("Error &1 on the directory request.", "The file system returned an error code.", [B4])],
     [("The directory request cannot be processed.", "An earlier message gives the reason.")]),
    ("Completion messages", lambda i: i.startswith("CPC"), 0,
     [("Object &1 was created in library &2.", "The request completed normally.", [C10, C10]),
      ("&1 objects were processed.", "The request completed normally.", [B4]),
      ("Request &1 completed.", "The request completed normally.", [C10]),
      ("Job &1 was submitted.", "The job is on its job queue.", [C10])],
     [("The request completed.", "No action is needed."),
      ("The change was made.", "No action is needed.")]),
    ("Informational messages", lambda i: i.startswith("CPI"), 0,
     [("Object &1 is being processed.", "The request is still running.", [C10]),
      ("&1 records were processed.", "The request goes on.", [B4]),
      ("Value &1 is used.", "The system chose the value for the request.", [V2]),
      ("Job &1 started.", "The job is running.", [C10])],
     [("Processing continues.", "No action is needed."),
      ("The system chose a default.", "No action is needed.")]),
    ("Text elements", lambda i: i.startswith("CPX"), 0,
     [("Text &1.", "A piece of text that other messages and displays insert.", [V2])],
     [("Text element.", "A piece of text that other messages and displays insert.")]),
    ("Other system functions", lambda i: i.startswith("CPZ"), 0,
     [("Service function &1 completed.", "No action is needed.", [C10])], []),
    ("Optical media", lambda i: i.startswith("OPT"), 40,
     [("Optical volume &1 cannot be used.", "The volume is missing, full or not initialized.", [C10]),
      ("Optical file &1 cannot be found.", "Check the path on the volume.", [V4])],
     [("The optical request cannot be processed.", "An earlier message gives the reason.")]),
    ("Query", lambda i: i.startswith("QRY"), 40,
     [("Query definition &1 cannot be used.", "The query definition is missing or damaged.", [C10])],
     [("The query cannot be run.", "An earlier message gives the reason.")]),
]

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "src" / "msgcat" / "qcpfmsg.toml"


def identifiers():
    ids = []
    for line in IDS.strip().splitlines():
        head, _, rest = line.partition(":")
        prefix, count = head.split()
        listed = rest.split()
        assert len(listed) == int(count.strip("()")) == PREFIX_COUNTS[prefix], prefix
        assert all(i.startswith(prefix) and len(i) == 7 for i in listed), prefix
        ids += listed
    assert len(ids) == len(set(ids)) == 1402
    return ids


def spread(count, total):
    """Which of total slots (in order) get one of count marks, evenly spaced."""
    return {(k * total) // count for k in range(count)} if count else set()


def build():
    ids = identifiers()
    area_of = {i: next(a for a in AREAS if a[1](i)) for i in ids}
    entries = {}
    generated = []  # identifiers whose text comes from an area template
    for i in ids:
        area = area_of[i]
        if i in FIXED:
            sev, text, help_, vars_ = FIXED[i]
            entries[i] = dict(sev=sev, text=text, help=help_, vars=vars_, fixed=True)
        elif i in RULES:
            text, details = RULES[i]
            entries[i] = dict(sev=30, text=text, help=RULE_HELP, vars=[C10] if details else [])
        elif i in OWN:
            sev, text, help_, vars_ = OWN[i]
            entries[i] = dict(sev=area[2] if sev is None else sev, text=text, help=help_, vars=vars_)
        else:
            entries[i] = dict(sev=area[2], text=None, help=None, vars=None)
            generated.append(i)
    if "OPT1260" in entries:
        entries["OPT1260"]["sev"] = 99

    # Texts with variables for as many generated rows as the file needs.
    with_vars_needed = (VARS_LINES - VARS_EMPTY) - sum(1 for e in entries.values() if e["vars"])
    have = 0
    counters = collections.Counter()
    for n, i in enumerate(generated):
        area = area_of[i]
        want = (n + 1) * with_vars_needed // len(generated)
        use_vars = bool((have < want and area[3]) or not area[4])
        templates = area[3] if use_vars else area[4]
        t = templates[counters[(area[0], use_vars)] % len(templates)]
        counters[(area[0], use_vars)] += 1
        e = entries[i]
        e["text"], e["help"] = t[0], t[1]
        e["vars"] = list(t[2]) if use_vars else []
        have += bool(use_vars)

    # Rows without variables: "[]" or no vars line at all.
    novars = [i for i in ids if not entries[i]["vars"] and not entries[i].get("fixed")]
    absent_needed = VARS_ABSENT - sum(1 for e in entries.values() if e["vars"] is None)
    absent_slots = spread(absent_needed, len(novars))
    for n, i in enumerate(novars):
        entries[i]["vars"] = None if n in absent_slots else []

    # Severities: the generated escape messages give up rows to the other levels.
    counts = collections.Counter(e["sev"] for e in entries.values())
    moves = []
    for sev, target in sorted(SEV_COUNTS.items()):
        if sev != 40:
            moves += [sev] * (target - counts[sev])
    pool = [i for i in generated if i.startswith("CPF") and entries[i]["sev"] == 40]
    order = sorted(spread(len(moves), len(pool)))
    # Mix the levels so that no area takes all of one level (fixed seed: the output is stable).
    random.Random(1402).shuffle(moves)
    for slot, sev in zip(order, moves):
        entries[pool[slot]]["sev"] = sev
    return ids, area_of, entries


def quote(s):
    assert '"' not in s and "\\" not in s.replace("\n", ""), s
    return '"' + s.replace("\n", "\\n") + '"'


def render(ids, area_of, entries):
    out = [
        "# QCPFMSG: the system messages of the Orvex host, as the code host carries them.",
        "# Generated by scripts/gen-qcpfmsg.py; edit the script, not this file.",
        "# One [[msg]] table per message: id, sev, text, help and, where the message has",
        "# substitution values, vars (one declaration per &n).",
        'name = "QCPFMSG"',
        'text = "System messages"',
    ]
    for area in AREAS:
        members = [i for i in ids if area_of[i] is area]
        if not members:
            continue
        out += ["", "# " + area[0]]
        for i in members:
            e = entries[i]
            out += ["", "[[msg]]", f'id = "{i}"', f'sev = {e["sev"]}', "text = " + quote(e["text"]),
                    "help = " + quote(e["help"])]
            if e["vars"] is not None:
                out.append("vars = [" + ", ".join(quote(v) for v in e["vars"]) + "]")
            if i in REPLIES:
                default, valid = REPLIES[i]
                out.append(f'reply = {{ default = "{default}", valid = [' + ", ".join(f'"{v}"' for v in valid) + "] }")
    return "\n".join(out) + "\n"


def read_back(document):
    """The facts of a document, read line by line the way the program's reader does."""
    tables, current = [], None
    for line in document.split("\n"):
        line = line.strip()
        if line == "[[msg]]":
            current = {}
            tables.append(current)
        elif current is not None and "=" in line:
            key, _, value = line.partition("=")
            current[key.strip()] = value.strip()
    return tables


def check(document, ids, entries):
    problems = []
    def expect(cond, what):
        if not cond:
            problems.append(what)

    tables = read_back(document)
    expect(len(tables) == 1402, f"{len(tables)} tables")
    expect(all({"id", "sev", "text", "help"} <= t.keys() for t in tables), "a table lacks id, sev, text or help")
    got_ids = [t["id"].strip('"') for t in tables]
    expect(sorted(got_ids) == sorted(ids) and len(set(got_ids)) == 1402, "identifiers differ")
    expect(all(re.fullmatch(r"[A-Z]{3}[0-9A-F]{4}", i) for i in got_ids), "an identifier has another form")
    by_prefix = collections.Counter(i[:3] for i in got_ids)
    expect(by_prefix == collections.Counter(PREFIX_COUNTS), f"prefix counts {dict(by_prefix)}")
    by_sev = collections.Counter(int(t["sev"]) for t in tables)
    expect(by_sev == collections.Counter(SEV_COUNTS), f"severities {dict(sorted(by_sev.items()))}")
    with_vars = [t for t in tables if "vars" in t]
    expect(len(with_vars) == VARS_LINES, f"{len(with_vars)} vars lines")
    expect(sum(t["vars"] == "[]" for t in with_vars) == VARS_EMPTY, "empty vars lists")
    expect(1402 - len(with_vars) == VARS_ABSENT, "tables without vars")
    most = 0
    for i, e in entries.items():
        v = e["vars"] or []
        expect(len(v) <= MAX_VARS and all("," not in d for d in v), f"{i} vars")
        used = [int(n) for n in re.findall(r"&([0-9]{1,2})", e["text"] + e["help"])]
        most = max([most] + used)
        expect(not used or max(used) <= len(v), f"{i} uses a variable it does not declare")
        if not e.get("fixed") and i not in ("CPD0727", "CPD0728"):
            expect(all(d in VAR_FORMS for d in v), f"{i} has a declaration of another form")
    expect(most == HIGHEST_VARIABLE, f"highest variable &{most}")
    expect(max(len(e["vars"] or []) for e in entries.values()) == MAX_VARS, "longest vars list")
    replies = {t["id"].strip('"'): t["reply"] for t in tables if "reply" in t}
    expect(set(replies) == set(REPLIES), f"reply tables on {sorted(replies)}")
    for i, (default, valid) in REPLIES.items():
        line = f'{{ default = "{default}", valid = [' + ", ".join(f'"{v}"' for v in valid) + "] }"
        expect(replies.get(i) == line, f"reply of {i}")
    for i, (sev, text, help_, vars_) in FIXED.items():
        e = entries[i]
        expect((e["sev"], e["text"], e["help"], e["vars"]) == (sev, text, help_, vars_), f"row {i}")
    expect(document.count("\\n") == 1 and entries["CPF6301"]["text"] == "Panel group &1 not created.\n&2.",
           "the one line feed escape, in CPF6301")
    expect(document.count("\\") == 1, "escapes other than the one line feed")
    return problems


def main():
    ids, area_of, entries = build()
    document = render(ids, area_of, entries)
    problems = check(document, ids, entries)
    if problems:
        for p in problems:
            print("gen-qcpfmsg: " + p, file=sys.stderr)
        return 1
    if "--check" in sys.argv[1:]:
        if OUT.read_text(encoding="utf-8") != document:
            print(f"gen-qcpfmsg: {OUT} is not what the script writes; run it", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(document, encoding="utf-8")
    print(f"gen-qcpfmsg: wrote {OUT.relative_to(ROOT)}: {len(document.encode())} bytes, 1402 messages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
