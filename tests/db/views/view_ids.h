/*
 * Gives the contact dialog and its three controls distinct resource ids.
 */
#pragma once

#define TEST_DLG_CONTACT 200
#define TEST_CTL_NAME 201
#define TEST_CTL_COUNT 202
#define TEST_CTL_VIP 203
