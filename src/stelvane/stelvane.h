/* libstelvane: which USB device stands behind a drive.
 *
 * The first argument of every export is the drive's whole-disk device node
 * as a UTF-8 C string ("/dev/sdb"). Text outputs are caller-owned UTF-16
 * buffers of STELVANE_TEXT_UNITS units: they are emptied at entry, receive at
 * most STELVANE_TEXT_UNITS - 1 units and are always terminated. The library
 * keeps no state between calls and may be called from any thread. */
#ifndef STELVANE_H
#define STELVANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#if defined(STELVANE_BUILDING)
#define STELVANE_EXPORT __attribute__((visibility("default")))
#else
#define STELVANE_EXPORT
#endif

#define STELVANE_TEXT_UNITS 256
#define STELVANE_DEVICE_KIND_USB 3

/* Result codes (the program's shared result code space). */
#define STELVANE_SUCCESS 0x0000
#define STELVANE_OPEN_FAILED 0x810D   /* the node does not exist or cannot be examined */
#define STELVANE_NOT_FOUND 0x8116     /* not a block device on USB, or its USB device unreadable */
#define STELVANE_OUT_OF_MEMORY 0x8401 /* the device database is unavailable */
#define STELVANE_NO_SERIAL 0x8601 /* serial exports: no serial number (fewer than 2 characters) */

/* Vendor and product id (zero-extended), device kind 3, and the manufacturer
 * and product strings; either text buffer may be null. Kind and ids are
 * written only on success. */
STELVANE_EXPORT int32_t QvStgDevGetVenIdAndProdId(const char* node, uint32_t* deviceKind,
                                                  uint32_t* vendorId, uint32_t* productId,
                                                  char16_t* manufacturer, char16_t* product);

/* USB serial number. Returns STELVANE_NO_SERIAL whenever the serial comes out
 * empty, whatever else happened. */
STELVANE_EXPORT int32_t QvStgDeviceGetUSBSerial(const char* node, char16_t* serial);

/* The same, plus the device release number (bcdDevice; may be null, zeroed
 * at entry). */
STELVANE_EXPORT int32_t QvStgDeviceGetUSBSerialAndBcdDevice(const char* node, char16_t* serial,
                                                            uint16_t* bcdDevice);

#ifdef __cplusplus
}
#endif

#endif /* STELVANE_H */
