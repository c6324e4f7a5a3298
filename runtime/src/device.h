/* Device features (device.c): what the frame calls. */
#ifndef KRN_DEVICE_H
#define KRN_DEVICE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Sprites and 3D sprites as many as the program's OPTIONs set. */
void krn_device_start(void);
void krn_device_stop(void);

#ifdef __cplusplus
}
#endif

#endif
