#!/usr/bin/env python3
"""Writes resources/pdfDB.bin, the glyph-name table of the PDF reader.

The file is the text of one PDF dictionary:
  /kUnicodeNames  << /glyphname <UTF-16BE hex> ... >>
  /StandardEncoding, /WinAnsiEncoding, /MacRomanEncoding
                  [ glyph names of codes 1..255 ]  (every element resolves;
                  codes without a glyph use /.notdef, whose text is empty)
  /Times, /TimesBold, ... /CourierBoldItalic
                  [ widths of codes 32..126, thousandths of the font size ]

Glyph names are those of the published Adobe Glyph List, written out here for
the scripts the importer meets: Latin, Greek, Hebrew and common punctuation.
Bold and italic variants of Times and Helvetica reuse the upright widths: the
table only has to place words apart, not to set type.

Usage: make_pdf_glyph_table.py [output path]
"""
import sys

NAMES = {
    '.notdef': None,
    'space': 0x20, 'exclam': 0x21, 'quotedbl': 0x22, 'numbersign': 0x23, 'dollar': 0x24,
    'percent': 0x25, 'ampersand': 0x26, 'quotesingle': 0x27, 'parenleft': 0x28,
    'parenright': 0x29, 'asterisk': 0x2A, 'plus': 0x2B, 'comma': 0x2C, 'hyphen': 0x2D,
    'period': 0x2E, 'slash': 0x2F, 'zero': 0x30, 'one': 0x31, 'two': 0x32, 'three': 0x33,
    'four': 0x34, 'five': 0x35, 'six': 0x36, 'seven': 0x37, 'eight': 0x38, 'nine': 0x39,
    'colon': 0x3A, 'semicolon': 0x3B, 'less': 0x3C, 'equal': 0x3D, 'greater': 0x3E,
    'question': 0x3F, 'at': 0x40, 'bracketleft': 0x5B, 'backslash': 0x5C,
    'bracketright': 0x5D, 'asciicircum': 0x5E, 'underscore': 0x5F, 'grave': 0x60,
    'braceleft': 0x7B, 'bar': 0x7C, 'braceright': 0x7D, 'asciitilde': 0x7E,
    'nbspace': 0xA0, 'exclamdown': 0xA1, 'cent': 0xA2, 'sterling': 0xA3, 'currency': 0xA4,
    'yen': 0xA5, 'brokenbar': 0xA6, 'section': 0xA7, 'dieresis': 0xA8, 'copyright': 0xA9,
    'ordfeminine': 0xAA, 'guillemotleft': 0xAB, 'logicalnot': 0xAC, 'sfthyphen': 0xAD,
    'registered': 0xAE, 'macron': 0xAF, 'degree': 0xB0, 'plusminus': 0xB1,
    'twosuperior': 0xB2, 'threesuperior': 0xB3, 'acute': 0xB4, 'mu': 0xB5, 'paragraph': 0xB6,
    'periodcentered': 0xB7, 'cedilla': 0xB8, 'onesuperior': 0xB9, 'ordmasculine': 0xBA,
    'guillemotright': 0xBB, 'onequarter': 0xBC, 'onehalf': 0xBD, 'threequarters': 0xBE,
    'questiondown': 0xBF, 'Agrave': 0xC0, 'Aacute': 0xC1, 'Acircumflex': 0xC2, 'Atilde': 0xC3,
    'Adieresis': 0xC4, 'Aring': 0xC5, 'AE': 0xC6, 'Ccedilla': 0xC7, 'Egrave': 0xC8,
    'Eacute': 0xC9, 'Ecircumflex': 0xCA, 'Edieresis': 0xCB, 'Igrave': 0xCC, 'Iacute': 0xCD,
    'Icircumflex': 0xCE, 'Idieresis': 0xCF, 'Eth': 0xD0, 'Ntilde': 0xD1, 'Ograve': 0xD2,
    'Oacute': 0xD3, 'Ocircumflex': 0xD4, 'Otilde': 0xD5, 'Odieresis': 0xD6, 'multiply': 0xD7,
    'Oslash': 0xD8, 'Ugrave': 0xD9, 'Uacute': 0xDA, 'Ucircumflex': 0xDB, 'Udieresis': 0xDC,
    'Yacute': 0xDD, 'Thorn': 0xDE, 'germandbls': 0xDF, 'agrave': 0xE0, 'aacute': 0xE1,
    'acircumflex': 0xE2, 'atilde': 0xE3, 'adieresis': 0xE4, 'aring': 0xE5, 'ae': 0xE6,
    'ccedilla': 0xE7, 'egrave': 0xE8, 'eacute': 0xE9, 'ecircumflex': 0xEA, 'edieresis': 0xEB,
    'igrave': 0xEC, 'iacute': 0xED, 'icircumflex': 0xEE, 'idieresis': 0xEF, 'eth': 0xF0,
    'ntilde': 0xF1, 'ograve': 0xF2, 'oacute': 0xF3, 'ocircumflex': 0xF4, 'otilde': 0xF5,
    'odieresis': 0xF6, 'divide': 0xF7, 'oslash': 0xF8, 'ugrave': 0xF9, 'uacute': 0xFA,
    'ucircumflex': 0xFB, 'udieresis': 0xFC, 'yacute': 0xFD, 'thorn': 0xFE, 'ydieresis': 0xFF,
    'dotlessi': 0x131, 'Lslash': 0x141, 'lslash': 0x142, 'OE': 0x152, 'oe': 0x153,
    'Scaron': 0x160, 'scaron': 0x161, 'Ydieresis': 0x178, 'Zcaron': 0x17D, 'zcaron': 0x17E,
    'florin': 0x192, 'circumflex': 0x2C6, 'caron': 0x2C7, 'breve': 0x2D8, 'dotaccent': 0x2D9,
    'ring': 0x2DA, 'ogonek': 0x2DB, 'tilde': 0x2DC, 'hungarumlaut': 0x2DD,
    'endash': 0x2013, 'emdash': 0x2014, 'quoteleft': 0x2018, 'quoteright': 0x2019,
    'quotesinglbase': 0x201A, 'quotedblleft': 0x201C, 'quotedblright': 0x201D,
    'quotedblbase': 0x201E, 'dagger': 0x2020, 'daggerdbl': 0x2021, 'bullet': 0x2022,
    'ellipsis': 0x2026, 'perthousand': 0x2030, 'guilsinglleft': 0x2039,
    'guilsinglright': 0x203A, 'fraction': 0x2044, 'Euro': 0x20AC, 'trademark': 0x2122,
    'minus': 0x2212, 'ff': 0xFB00, 'fi': 0xFB01, 'fl': 0xFB02, 'ffi': 0xFB03, 'ffl': 0xFB04,
}
for i in range(26):
    NAMES[chr(65 + i)] = 65 + i
    NAMES[chr(97 + i)] = 97 + i

GREEK = ['Alpha', 'Beta', 'Gamma', 'Delta', 'Epsilon', 'Zeta', 'Eta', 'Theta', 'Iota', 'Kappa',
         'Lambda', 'Mu', 'Nu', 'Xi', 'Omicron', 'Pi', 'Rho', None, 'Sigma', 'Tau', 'Upsilon',
         'Phi', 'Chi', 'Psi', 'Omega']
for i, name in enumerate(GREEK):
    if name:
        NAMES[name] = 0x391 + i
        NAMES[name.lower()] = 0x3B1 + i
NAMES['sigma1'] = 0x3C2
NAMES['tonos'] = 0x384
NAMES['dieresistonos'] = 0x385
NAMES['anoteleia'] = 0x387

HEBREW = ['alef', 'bet', 'gimel', 'dalet', 'he', 'vav', 'zayin', 'het', 'tet', 'yod', 'finalkaf',
          'kaf', 'lamed', 'finalmem', 'mem', 'finalnun', 'nun', 'samekh', 'ayin', 'finalpe', 'pe',
          'finaltsadi', 'tsadi', 'qof', 'resh', 'shin', 'tav']
for i, name in enumerate(HEBREW):
    NAMES[name] = 0x5D0 + i
    NAMES['afii%d' % (57664 + i)] = 0x5D0 + i
NAMES['maqaf'] = 0x5BE
NAMES['sofpasuq'] = 0x5C3

BY_CODE = {}
for name, cp in sorted(NAMES.items()):
    if cp is not None and cp not in BY_CODE:
        BY_CODE[cp] = name
BY_CODE[0x20] = 'space'

STANDARD_HIGH = {
    161: 'exclamdown', 162: 'cent', 163: 'sterling', 164: 'fraction', 165: 'yen', 166: 'florin',
    167: 'section', 168: 'currency', 169: 'quotesingle', 170: 'quotedblleft',
    171: 'guillemotleft', 172: 'guilsinglleft', 173: 'guilsinglright', 174: 'fi', 175: 'fl',
    177: 'endash', 178: 'dagger', 179: 'daggerdbl', 180: 'periodcentered', 182: 'paragraph',
    183: 'bullet', 184: 'quotesinglbase', 185: 'quotedblbase', 186: 'quotedblright',
    187: 'guillemotright', 188: 'ellipsis', 189: 'perthousand', 191: 'questiondown',
    193: 'grave', 194: 'acute', 195: 'circumflex', 196: 'tilde', 197: 'macron', 198: 'breve',
    199: 'dotaccent', 200: 'dieresis', 202: 'ring', 203: 'cedilla', 205: 'hungarumlaut',
    206: 'ogonek', 207: 'caron', 208: 'emdash', 225: 'AE', 227: 'ordfeminine', 232: 'Lslash',
    233: 'Oslash', 234: 'OE', 235: 'ordmasculine', 241: 'ae', 245: 'dotlessi', 248: 'lslash',
    249: 'oslash', 250: 'oe', 251: 'germandbls',
}


def standard_encoding():
    names = []
    for code in range(1, 256):
        if 32 <= code <= 126:
            name = BY_CODE[code]
            if code == 39:
                name = 'quoteright'
            elif code == 96:
                name = 'quoteleft'
        else:
            name = STANDARD_HIGH.get(code, '.notdef')
        names.append(name)
    return names


def codec_encoding(codec):
    names = []
    for code in range(1, 256):
        name = '.notdef'
        if code >= 32:
            try:
                name = BY_CODE.get(ord(bytes([code]).decode(codec)), '.notdef')
            except UnicodeDecodeError:
                pass
        names.append(name)
    return names


# Widths of codes 32..126.
HELVETICA = [278, 278, 355, 556, 556, 889, 667, 222, 333, 333, 389, 584, 278, 333, 278, 278] + \
    [556] * 10 + [278, 278, 584, 584, 584, 556, 1015,
                  667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667,
                  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 222,
                  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556,
                  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584]
TIMES = [250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278] + \
    [500] * 10 + [278, 278, 564, 564, 564, 444, 921,
                  722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556,
                  722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500, 333,
                  444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500, 500,
                  500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541]
COURIER = [600] * 95


def hex_text(cp):
    if cp is None:
        return '<>'
    return '<' + chr(cp).encode('utf-16-be').hex().upper() + '>'


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'resources/pdfDB.bin'
    assert len(HELVETICA) == 95 and len(TIMES) == 95
    lines = ['<<', '/kUnicodeNames <<']
    for name in sorted(NAMES):
        lines.append('/%s %s' % (name, hex_text(NAMES[name])))
    lines.append('>>')
    for key, names in (('StandardEncoding', standard_encoding()),
                       ('WinAnsiEncoding', codec_encoding('cp1252')),
                       ('MacRomanEncoding', codec_encoding('mac_roman'))):
        body = ' '.join('/' + n for n in names)
        lines.append('/%s [%s]' % (key, body))
    for family, widths in (('Times', TIMES), ('Helvetica', HELVETICA), ('Courier', COURIER)):
        for style in ('', 'Bold', 'Italic', 'BoldItalic'):
            lines.append('/%s%s [%s]' % (family, style, ' '.join(map(str, widths))))
    lines.append('>>')
    with open(out, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
