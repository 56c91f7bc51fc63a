#pragma once

// What is wrong with a form input, per kind, in declared order.
enum class EmailError { empty, format };
enum class PasswordError { empty, length };
enum class IPAddressInputError { empty, format };
enum class PhoneNumberError { empty, lenght, format };
enum class PaymentMethodInputError { empty };
enum class SimpleNumberInputError { empty, length, format, minValue };
enum class SimpleTextInputError { empty, length, format };
