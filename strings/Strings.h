#pragma once

/*
 * Strings: text utilities with a C interface.
 *
 * The library exports, unmangled, the three text functions RemSpace, GetHostList and cenz and
 * three helpers for the wide strings they exchange. Callers may link against libStrings.so or
 * resolve every function by name with dlsym(); the pointer types below match the exports.
 *
 * Wide string (TwWide)
 *   UTF-16 text, counted in char16_t units, that may hold any unit including 0. The memory is
 *   one block from the C library's malloc():
 *
 *       [uint32_t length][unit 0][unit 1] ... [unit length-1][0]
 *                        ^ a wide string points here
 *
 *   The length counts units and excludes the terminating 0 unit, so the text can also be read
 *   as a 0-terminated string when it holds no 0 unit. A null pointer is the empty string and is
 *   accepted wherever a wide string is. Make wide strings only with twWideAlloc() and release
 *   them only with twWideFree(): both sides then use the same allocator, so a string made on
 *   one side of the library boundary can be freed on the other.
 *
 * Short string (TwShortString)
 *   At most 255 bytes of Windows-1251 text behind a length byte. It is passed by pointer; the
 *   library only reads it. A null pointer is the empty short string.
 *
 * Every text function returns a new wide string that the caller owns and frees with
 * twWideFree(), also when the result is empty or equals the argument. The result is null only
 * when memory runs out (it then reads as the empty string). No function keeps state between
 * calls or modifies its arguments; the functions report no errors.
 */

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdbool.h>
#include <stdint.h>
#include <uchar.h>
#endif

#define TW_STRINGS_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef char16_t* TwWide;
typedef const char16_t* TwConstWide;

typedef struct TwShortString {
    unsigned char length;    /* number of bytes used in text, 0 to 255 */
    unsigned char text[255]; /* Windows-1251 bytes; those past length are ignored */
} TwShortString;

/* A new wide string holding a copy of length units from units (zeros when units is null).
 * Returns a non-null string for every length, including 0, or null when memory runs out. */
TW_STRINGS_EXPORT TwWide twWideAlloc(const char16_t* units, uint32_t length);

/* Releases a string made by this library; null is ignored. */
TW_STRINGS_EXPORT void twWideFree(TwWide text);

/* The number of units in text, without the terminating 0; 0 for null. */
TW_STRINGS_EXPORT uint32_t twWideLength(TwConstWide text);

/* TEXT with every run of two or more spaces (U+0020) reduced to one space. Other white space
 * (TAB, no-break space) is kept; leading and trailing runs are collapsed, not removed. */
TW_STRINGS_EXPORT TwWide RemSpace(TwConstWide text);

/* The items of LIST that end with ';' as comma text: items separated by ',', an item with a
 * character of code 32 or less, '"' or ',' quoted in '"' with inner '"' doubled, a single empty
 * item as "" and no items as the empty string. Text after the last ';' is dropped. Each item
 * passes through Windows-1251: a character it cannot hold becomes '?'. */
TW_STRINGS_EXPORT TwWide GetHostList(TwConstWide list);

/* TEXT with the words of the word-list file PATH (Windows-1251 path) found ignoring case and
 * masked (mask true: the inner letters of a word of 3 or more letters become '.') or replaced by
 * REPLACEMENT (mask false). The file is a sequence of 387-byte records, each a length byte L
 * followed by an L-byte Windows-1251 word; the rest of a record and a trailing partial record
 * are ignored. A file that cannot be read leaves TEXT unchanged. */
TW_STRINGS_EXPORT TwWide cenz(TwConstWide text, const TwShortString* replacement,
                              const TwShortString* path, bool mask);

/* Types of the exports, for callers that resolve them with dlsym(). */
typedef TwWide (*TwWideAllocFn)(const char16_t*, uint32_t);
typedef void (*TwWideFreeFn)(TwWide);
typedef uint32_t (*TwWideLengthFn)(TwConstWide);
typedef TwWide (*TwRemSpaceFn)(TwConstWide);
typedef TwWide (*TwGetHostListFn)(TwConstWide);
typedef TwWide (*TwCenzFn)(TwConstWide, const TwShortString*, const TwShortString*, bool);

#ifdef __cplusplus
}
#endif
